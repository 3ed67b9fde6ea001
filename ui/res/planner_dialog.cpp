#include "ui/framework/listview_defs.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

// Style sets of the planner's controls.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kField = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr DWORD kTable =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr DWORD kOwnerTable = kTable | LVS_OWNERDATA;  // texts asked for as rows are shown

constexpr ControlKind B = ControlKind::Button;
constexpr ControlKind S = ControlKind::Static;
constexpr ControlKind E = ControlKind::Edit;
constexpr ControlKind L = ControlKind::ComboBox;
constexpr ControlKind V = ControlKind::ListView;

// The left part holds the group list, which grows with the window, and the
// selected group's form below it; the right part the site options and the
// site figures, whose list grows downwards. Each field follows its label, so
// that it is announced by it; the tab order is this order.
const ControlTemplate kPlannerControls[] = {
    {B, IDC_PL_NEW, "Planner.&New", 4, 4, 44, 14, kButton},
    {B, IDC_PL_OPEN, "Planner.&Open...", 50, 4, 54, 14, kButton},
    {B, IDC_PL_SAVE, "Planner.&Save", 106, 4, 44, 14, kButton},
    {B, IDC_PL_SAVE_AS, "Planner.Save &as...", 152, 4, 60, 14, kButton},
    {B, IDC_PL_REPORT, "Planner.Write &report...", 214, 4, 80, 14, kButton},
    {S, IDC_STATIC, "Planner.Camera groups", 4, 22, 200, 8, kLabel},
    {V, IDC_PL_GROUPS, "", 4, 32, 396, 118, kOwnerTable},
    {B, IDC_PL_ADD, "Planner.A&dd", 4, 154, 50, 14, kButton},
    {B, IDC_PL_DUPLICATE, "Planner.D&uplicate", 56, 154, 56, 14, kButton},
    {B, IDC_PL_REMOVE, "Planner.R&emove", 114, 154, 50, 14, kButton},
    {B, IDC_PL_MOVE_UP, "Planner.Move u&p", 166, 154, 54, 14, kButton},
    {B, IDC_PL_MOVE_DOWN, "Planner.Move do&wn", 222, 154, 60, 14, kButton},
    {S, IDC_STATIC, "Planner.Name", 4, 176, 76, 8, kLabel},
    {E, IDC_PL_NAME, "", 82, 174, 114, 12, kField},
    {S, IDC_STATIC, "Planner.Cameras", 4, 192, 76, 8, kLabel},
    {E, IDC_PL_CAMERAS, "", 82, 190, 114, 12, kField},
    {S, IDC_STATIC, "Calc.EncodeMode", 4, 208, 76, 8, kLabel},
    {L, IDC_PL_CODEC, "", 82, 206, 114, 80, kList},
    {S, IDC_STATIC, "Calc.P/N", 4, 224, 76, 8, kLabel},
    {L, IDC_PL_STANDARD, "", 82, 222, 114, 80, kList},
    {S, IDC_STATIC, "Calc.Resolution", 4, 240, 76, 8, kLabel},
    {L, IDC_PL_RESOLUTION, "", 82, 238, 114, 120, kList},
    {S, IDC_STATIC, "Calc.Quality", 4, 256, 76, 8, kLabel},
    {L, IDC_PL_QUALITY, "", 82, 254, 114, 100, kList},
    {S, IDC_STATIC, "Calc.Frame Rate", 4, 272, 76, 8, kLabel},
    {L, IDC_PL_FPS, "", 82, 270, 114, 120, kList},
    {S, IDC_STATIC, "Calc.GOP", 4, 288, 76, 8, kLabel},
    {L, IDC_PL_GOP, "", 82, 286, 114, 120, kList},
    {S, IDC_STATIC, "Planner.Measured kbit/s", 204, 176, 84, 8, kLabel},
    {E, IDC_PL_KBPS, "", 290, 174, 110, 12, kField},
    {S, IDC_STATIC, "Planner.Sub stream kbit/s", 204, 192, 84, 8, kLabel},
    {E, IDC_PL_SUB_KBPS, "", 290, 190, 110, 12, kField},
    {S, IDC_STATIC, "Planner.Audio kbit/s", 204, 208, 84, 8, kLabel},
    {E, IDC_PL_AUDIO_KBPS, "", 290, 206, 110, 12, kField},
    {S, IDC_STATIC, "Planner.Hours a day", 204, 224, 84, 8, kLabel},
    {E, IDC_PL_HOURS, "", 290, 222, 110, 12, kField},
    {S, IDC_STATIC, "Planner.Event share %", 204, 240, 84, 8, kLabel},
    {E, IDC_PL_EVENT_PCT, "", 290, 238, 110, 12, kField},
    {S, IDC_STATIC, "Calc.Days", 204, 256, 84, 8, kLabel},
    {E, IDC_PL_DAYS, "", 290, 254, 110, 12, kField},
    {S, IDC_PL_GROUP_PROBLEM, "", 204, 272, 196, 40, kLabel},
    {S, IDC_STATIC, "Planner.Site options", 408, 4, 200, 8, kLabel},
    {S, IDC_STATIC, "Report.File-system and format allowance", 408, 18, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 0, "", 522, 16, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 0, "", 566, 18, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Free space kept", 408, 33, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 1, "", 522, 31, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 1, "", 566, 33, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.RAID level", 408, 48, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 2, "", 522, 46, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 2, "", 566, 48, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Size of one disk", 408, 63, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 3, "", 522, 61, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 3, "", 566, 63, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Hot-spare disks", 408, 78, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 4, "", 522, 76, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 4, "", 566, 78, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.RAID groups", 408, 93, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 5, "", 522, 91, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 5, "", 566, 93, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Inbound limit of one recorder", 408, 108, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 6, "", 522, 106, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 6, "", 566, 108, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Disks one recorder holds", 408, 123, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 7, "", 522, 121, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 7, "", 566, 123, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Recorder headroom", 408, 138, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 8, "", 522, 136, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 8, "", 566, 138, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Capacity of one link", 408, 153, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 9, "", 522, 151, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 9, "", 566, 153, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Protocol overhead", 408, 168, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 10, "", 522, 166, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 10, "", 566, 168, 70, 8, kLabel},
    {S, IDC_STATIC, "Report.Link limit before a warning", 408, 183, 112, 8, kLabel},
    {E, IDC_PL_OPTION_FIRST + 11, "", 522, 181, 40, 12, kField},
    {S, IDC_PL_UNIT_FIRST + 11, "", 566, 183, 70, 8, kLabel},
    {S, IDC_PL_OPTION_PROBLEM, "", 408, 197, 264, 24, kLabel},
    {S, IDC_STATIC, "Planner.Site figures", 408, 222, 200, 8, kLabel},
    {V, IDC_PL_FIGURES, "", 408, 232, 264, 70, kTable},
    {S, IDC_PL_WARNING, "", 408, 305, 264, 32, kLabel},
};

}  // namespace

const DialogTemplate& PlannerDialogTemplate() {
    static const DialogTemplate tmpl{
        .id = IDD_PLANNER,
        .caption = "Planner.Site planner",
        .x = 0,
        .y = 0,
        .cx = 676,
        .cy = 340,
        .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
        .exStyle = WS_EX_APPWINDOW,
        .pointSize = 9,
        .faceName = "宋体",
        .weight = 0,
        .italic = false,
        .charSet = DEFAULT_CHARSET,
        .controls = kPlannerControls,
    };
    return tmpl;
}
