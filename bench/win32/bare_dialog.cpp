// The baseline for Ovalith's start-up on Windows: a plain Win32 dialog with
// the calculator's 30 controls from the same template data, no framework,
// no settings, no translation. Esc or the close box ends it.
#include <windows.h>

#include <vector>

#include "ui/res/templates.h"

namespace {

void Put(std::vector<WORD>& t, DWORD v, bool dword = false) {
    t.push_back(LOWORD(v));
    if (dword) t.push_back(HIWORD(v));
}

void PutText(std::vector<WORD>& t, const char* utf8) {
    wchar_t wide[256] = {};
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
    for (const wchar_t* p = wide; *p != 0; ++p) t.push_back(static_cast<WORD>(*p));
    t.push_back(0);
}

std::vector<WORD> Template(const DialogTemplate& d) {
    const WORD classes[] = {0x0080, 0x0082, 0x0081, 0x0085};  // button, static, edit, combo
    std::vector<WORD> t;
    Put(t, 1);
    Put(t, 0xFFFF);
    Put(t, 0, true);
    Put(t, d.exStyle, true);
    Put(t, d.style, true);
    Put(t, static_cast<WORD>(d.controls.size()));
    for (int v : {d.x, d.y, d.cx, d.cy}) Put(t, static_cast<WORD>(v));
    Put(t, 0);
    Put(t, 0);
    PutText(t, d.caption);
    Put(t, static_cast<WORD>(d.pointSize));
    Put(t, static_cast<WORD>(d.weight));
    Put(t, static_cast<WORD>(d.charSet << 8));
    PutText(t, d.faceName);
    for (const ControlTemplate& c : d.controls) {
        if (t.size() % 2 != 0) t.push_back(0);
        Put(t, 0, true);
        Put(t, c.exStyle, true);
        Put(t, c.style, true);
        for (int v : {c.x, c.y, c.cx, c.cy}) Put(t, static_cast<WORD>(v));
        Put(t, static_cast<DWORD>(c.id), true);
        Put(t, 0xFFFF);
        Put(t, classes[static_cast<int>(c.kind)]);
        PutText(t, c.text);
        Put(t, 0);
    }
    return t;
}

INT_PTR CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(h, IDCANCEL);
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    const std::vector<WORD> t = Template(CalcDialogTemplate());
    return static_cast<int>(DialogBoxIndirectParamW(
        instance, reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), nullptr, &Proc, 0));
}
