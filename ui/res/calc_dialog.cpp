/*
 * Describes the calculator's dialog as a table of controls, with positions and sizes in dialog
 * units. Shared style sets keep the rows alike, and most texts are keys such as "Calc.Quality"
 * rather than the words to show. Some controls start hidden, and two of those lie over visible
 * ones.
 */
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

// Style sets shared by the calculator's controls.
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// Like kLabel but without WS_VISIBLE, so the control exists and stays unseen until code shows it.
constexpr DWORD kHiddenLabel = WS_CHILD | WS_GROUP | SS_LEFT;
// For a drop-down list the height in the template includes the opened list. That is why lists 73
// units high can stand about 20 units apart.
constexpr DWORD kList = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
// ES_NUMBER stops other characters from being typed, but not from being pasted, so the text still
// needs checking when read.
constexpr DWORD kDayField =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL;
// Disabled, so the user cannot type into a result; code can still set its text.
constexpr DWORD kResultField =
    WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kHiddenField = WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kHiddenDefButton = WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kHiddenButton = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;

constexpr ControlKind B = ControlKind::Button;
constexpr ControlKind S = ControlKind::Static;
constexpr ControlKind E = ControlKind::Edit;
constexpr ControlKind L = ControlKind::ComboBox;

// Table order is also the tab order, so the language list comes last although it is drawn at the
// top. The hidden GOP label and field occupy nearly the same place as the quality label and list
// (field at y 99, list at y 101), so one pair has to be hidden while the other shows. The first
// unit label ends at 180 + 25 = 205, one unit before the label at 206.
const ControlTemplate kCalcControls[] = {
    {B, IDOK, "Calc.Calcuate", 93, 235, 50, 16, kHiddenDefButton},
    {B, IDCANCEL, "Cancel", 183, 234, 50, 16, kHiddenButton},
    {S, IDC_STATIC, "Calc.EncodeMode", 19, 39, 66, 8, kLabel},
    {L, IDC_ENCODE_MODE, "", 128, 37, 70, 73, kList},
    {S, IDC_STATIC, "Calc.Resolution", 19, 83, 66, 8, kLabel},
    {L, IDC_RESOLUTION, "", 128, 79, 70, 73, kList},
    {S, IDC_STATIC, "Calc.Quality", 19, 105, 66, 8, kLabel},
    {L, IDC_QUALITY, "", 128, 101, 70, 73, kList},
    {S, IDC_STATIC, "Calc.Camera num", 19, 121, 98, 8, kLabel},
    {L, IDC_CAMERA_NUM, "", 128, 121, 70, 73, kList},
    {S, IDC_STATIC, "Calc.Frame Rate", 18, 145, 98, 8, kLabel},
    {L, IDC_FRAME_RATE, "", 128, 145, 70, 73, kList},
    {S, IDC_STATIC, "Calc.Days", 18, 165, 98, 8, kLabel},
    {E, IDC_DAYS, "", 128, 165, 72, 14, kDayField},
    {S, IDC_STATIC, "Calc.Bandwidth", 18, 189, 98, 8, kLabel},
    {E, IDC_BANDWIDTH, "", 128, 187, 52, 14, kResultField},
    {S, IDC_STATIC, "Calc.Percamera", 206, 192, 57, 8, kLabel},
    {E, IDC_PER_CAMERA, "", 263, 189, 52, 14, kResultField},
    {S, IDC_STATIC, "Calc.Estimate Storage", 17, 218, 98, 8, kLabel},
    {E, IDC_STORAGE, "", 127, 215, 52, 14, kResultField},
    {E, IDC_GOP, "", 128, 99, 71, 14, kHiddenField},
    {S, IDC_STATIC, "Calc.GOP", 19, 100, 66, 8, kHiddenLabel},
    {S, IDC_STATIC, "Calc.P/N", 18, 65, 66, 8, kLabel},
    {L, IDC_VIDEO_STANDARD, "", 128, 61, 70, 73, kList},
    // The unit labels are 25, 30 and 14 units wide, not 13, 13 and 9, so that
    // "kbit/s" and "GB" show whole in the fonts at hand; each still ends
    // before the next control and inside the dialog.
    {S, IDC_STATIC, "BPS", 180, 191, 25, 8, kLabel},
    {S, IDC_STATIC, "BPS", 315, 191, 30, 8, kLabel},
    {S, IDC_STATIC, "GB", 183, 217, 14, 8, kLabel},
    {S, IDC_TIP_INFO, "Tip.Info", 25, 241, 303, 97, kLabel},
    {S, IDC_STATIC, "Calc.Language", 18, 15, 66, 8, kLabel},
    {L, IDC_LANGUAGE, "", 128, 15, 70, 73, kList},
};

}  // namespace

const DialogTemplate& CalcDialogTemplate() {
    static const DialogTemplate tmpl{
        .id = IDD_CALC_DIALOG,
        .caption = "Ovalith",
        .x = 0,
        .y = 0,
        .cx = 351,
        .cy = 354,
        .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        .exStyle = WS_EX_APPWINDOW,
        .pointSize = 9,
        .faceName = "宋体",
        .weight = 0,
        .italic = false,
        .charSet = DEFAULT_CHARSET,
        .controls = kCalcControls,
    };
    return tmpl;
}
