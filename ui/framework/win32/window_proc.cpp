// The window procedure of every framework window. Each dialog and control is
// subclassed with an ANSI procedure, so the bytes the framework sends arrive
// unconverted; messages of a window bound to a wrapper go through its message
// map first, and the window system's own handling gets UTF-16 texts.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"
#include "ui/framework/wnd.h"

namespace afx_win32 {

namespace {

// The procedures a window had before it was subclassed: one seen as ANSI
// (the system converts through it) and one as Unicode (texts we converted).
struct Original {
    WNDPROC ansi = nullptr;
    WNDPROC wide = nullptr;
};

std::unordered_map<HWND, Original>& Originals() {
    static std::unordered_map<HWND, Original> map;
    return map;
}

std::wstring WideText(HWND h, WNDPROC wide) {
    const LRESULT len = CallWindowProcW(wide, h, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
    const LRESULT got =
        CallWindowProcW(wide, h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, len)));
    return text;
}

// Copies at most size - 1 bytes and a terminator, never splitting a character.
LRESULT CopyOut(const std::string& bytes, WPARAM size, LPARAM buffer) {
    if (size == 0 || buffer == 0) return 0;
    std::size_t n = std::min<std::size_t>(bytes.size(), size - 1);
    while (n > 0 && n < bytes.size() && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80) --n;
    char* out = reinterpret_cast<char*>(buffer);
    std::memcpy(out, bytes.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

std::wstring WideItem(HWND h, WNDPROC wide, WPARAM index, bool* ok) {
    const LRESULT len = CallWindowProcW(wide, h, CB_GETLBTEXTLEN, index, 0);
    *ok = len != CB_ERR;
    if (!*ok) return {};
    std::wstring text(static_cast<std::size_t>(len) + 1, L'\0');
    CallWindowProcW(wide, h, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(len));
    return text;
}

bool TakesTextParam(UINT msg) {
    switch (msg) {
        case WM_SETTEXT:
        case CB_ADDSTRING:
        case CB_INSERTSTRING:
        case CB_FINDSTRING:
        case CB_FINDSTRINGEXACT:
        case CB_SELECTSTRING:
        case EM_REPLACESEL:
            return true;
        default:
            return false;
    }
}

bool IsComboWithStrings(HWND h) {
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (lstrcmpiW(cls, L"ComboBox") != 0) return false;
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) == 0 || (style & CBS_HASSTRINGS);
}

LRESULT CALLBACK FrameworkProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        const LRESULT r = CallOriginal(h, msg, wParam, lParam);
        AfxWindowDestroyed(h);
        DropState(h);
        Originals().erase(h);
        return r;
    }
    if (CWnd* wnd = CWnd::FromHandlePermanent(h)) return wnd->WindowProc(msg, wParam, lParam);
    return CallOriginal(h, msg, wParam, lParam);
}

}  // namespace

void Subclass(HWND h) {
    if (h == nullptr || Originals().count(h) != 0) return;
    Original o;
    o.wide = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC));
    o.ansi = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(h, GWLP_WNDPROC));
    Originals()[h] = o;
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkProc));
}

LRESULT CallOriginal(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Originals().find(h);
    if (it == Originals().end()) return DefWindowProcA(h, msg, wParam, lParam);
    const Original o = it->second;
    if (TakesTextParam(msg) &&
        (msg == WM_SETTEXT || msg == EM_REPLACESEL || IsComboWithStrings(h))) {
        const char* bytes = reinterpret_cast<const char*>(lParam);
        const std::wstring wide = Widen(bytes == nullptr ? "" : bytes);
        return CallWindowProcW(o.wide, h, msg, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    switch (msg) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(Narrow(WideText(h, o.wide)).size());
        case WM_GETTEXT:
            return CopyOut(Narrow(WideText(h, o.wide)), wParam, lParam);
        case CB_GETLBTEXTLEN:
        case CB_GETLBTEXT: {
            if (!IsComboWithStrings(h)) break;
            bool ok = false;
            const std::string bytes = Narrow(WideItem(h, o.wide, wParam, &ok));
            if (!ok) return CB_ERR;
            if (msg == CB_GETLBTEXTLEN) return static_cast<LRESULT>(bytes.size());
            if (lParam == 0) return CB_ERR;
            std::memcpy(reinterpret_cast<char*>(lParam), bytes.c_str(), bytes.size() + 1);
            return static_cast<LRESULT>(bytes.size());
        }
        default:
            break;
    }
    return CallWindowProcA(o.ansi, h, msg, wParam, lParam);
}

}  // namespace afx_win32
