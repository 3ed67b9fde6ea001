// Resource identifiers of Ovalith: dialog templates, icon, string, menu
// command and controls. Plain #defines so a resource compiler can read them too.
#pragma once

#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_CALC_DIALOG 102
#define IDD_PLANNER 103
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

// The planner window's controls.
#define IDC_PL_NEW 1100
#define IDC_PL_OPEN 1101
#define IDC_PL_SAVE 1102
#define IDC_PL_SAVE_AS 1103
#define IDC_PL_REPORT 1104
#define IDC_PL_UNDO 1105
#define IDC_PL_REDO 1106
#define IDC_PL_GROUPS 1110
#define IDC_PL_ADD 1111
#define IDC_PL_DUPLICATE 1112
#define IDC_PL_REMOVE 1113
#define IDC_PL_MOVE_UP 1114
#define IDC_PL_MOVE_DOWN 1115
// The selected group's fields, in the order of the plan's columns (planning::Field).
#define IDC_PL_CODEC 1120
#define IDC_PL_STANDARD 1121
#define IDC_PL_RESOLUTION 1122
#define IDC_PL_QUALITY 1123
#define IDC_PL_CAMERAS 1124
#define IDC_PL_FPS 1125
#define IDC_PL_DAYS 1126
#define IDC_PL_GOP 1127
#define IDC_PL_NAME 1128
#define IDC_PL_KBPS 1129
#define IDC_PL_SUB_KBPS 1130
#define IDC_PL_AUDIO_KBPS 1131
#define IDC_PL_HOURS 1132
#define IDC_PL_EVENT_PCT 1133
// The group's problem, after room for five more columns (ui/res/planner_ids.h checks it).
#define IDC_PL_GROUP_PROBLEM 1139
// The site options, in the order of planning::SiteOption, each with its unit label: room
// for twenty.
#define IDC_PL_OPTION_FIRST 1140
#define IDC_PL_UNIT_FIRST 1160
#define IDC_PL_OPTION_PROBLEM 1180
#define IDC_PL_FIGURES 1181
#define IDC_PL_WARNING 1182

#define IDM_ABOUTBOX 0x0010
// The site planner's system-menu command; apart from the about range and its neighbours.
#define IDM_PLANNER 0x0200
// The planner's own window-menu commands, which carry its undo and redo keys.
#define IDM_PL_UNDO 0x0210
#define IDM_PL_REDO 0x0220
#define IDM_PL_REDO_SHIFT 0x0230
