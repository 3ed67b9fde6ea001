/*
 * Describes the About box as data: an icon, a version line and an OK button, with Chinese captions
 * written out here where the calculator's template mostly holds text keys.
 */
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

const ControlTemplate kAboutControls[] = {
    {ControlKind::Static, IDC_STATIC, "", 11, 17, 20, 20, WS_CHILD | WS_VISIBLE | SS_ICON, 0,
     IDR_MAINFRAME},
    {ControlKind::Static, IDC_STATIC, "Ovalith 1.0 版", 40, 10, 119, 8,
     WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX},
    {ControlKind::Button, IDOK, "确定", 178, 7, 50, 16,
     WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
};

}  // namespace

// Made on the first call and kept until the program ends, so callers may hold on to the reference.
const DialogTemplate& AboutBoxTemplate() {
    static const DialogTemplate tmpl{
        .id = IDD_ABOUTBOX,
        .caption = "关于 Ovalith",
        .x = 0,
        .y = 0,
        .cx = 235,
        .cy = 55,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS,
        .exStyle = 0,
        .pointSize = 9,
        .faceName = "宋体",
        .weight = 0,
        .italic = false,
        .charSet = DEFAULT_CHARSET,
        .controls = kAboutControls,
    };
    return tmpl;
}
