// Resource identifiers of Ovalith: dialog templates, icon, string, menu
// command and controls. Plain #defines so a resource compiler can read them too.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CALC_DIALOG 102
#define IDR_MAINFRAME 128

#define IDC_ENCODE_MODE 1000
#define IDC_RESOLUTION 1001
#define IDC_QUALITY 1002
#define IDC_CAMERA_NUM 1004
#define IDC_FRAME_RATE 1005
#define IDC_DAYS 1006
#define IDC_BANDWIDTH 1007
#define IDC_PER_CAMERA 1008
#define IDC_STORAGE 1009
#define IDC_GOP 1011
#define IDC_TIP_INFO 1012
#define IDC_VIDEO_STANDARD 1013
#define IDC_LANGUAGE 1014

#define IDM_ABOUTBOX 0x0010
