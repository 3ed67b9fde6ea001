// The window procedure of every framework window, and the framework's own
// sends. Windows hold their texts in UTF-16 and every window procedure here
// is a Unicode one, so the system, other programs and the framework all see
// the same texts; the framework's byte texts are converted as they are sent.
// Messages of a window bound to a wrapper go through its message map first.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"
#include "ui/framework/wnd.h"

namespace afx_win32 {

namespace {

std::unordered_map<HWND, WNDPROC>& Originals() {
    static std::unordered_map<HWND, WNDPROC> map;
    return map;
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
    Originals()[h] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkProc)));
}

LRESULT CallOriginal(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Originals().find(h);
    if (it == Originals().end()) return DefWindowProcW(h, msg, wParam, lParam);
    return CallWindowProcW(it->second, h, msg, wParam, lParam);
}

}  // namespace afx_win32

namespace {

bool TakesText(UINT msg) {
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

std::wstring WindowText(HWND h) {
    const LRESULT len = SendMessageW(h, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
    const LRESULT got =
        SendMessageW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, len)));
    return text;
}

bool ItemText(HWND h, WPARAM index, std::wstring* text) {
    const LRESULT len = SendMessageW(h, CB_GETLBTEXTLEN, index, 0);
    if (len == CB_ERR) return false;
    text->assign(static_cast<std::size_t>(len) + 1, L'\0');
    SendMessageW(h, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text->data()));
    text->resize(static_cast<std::size_t>(len));
    return true;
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

}  // namespace

namespace afx_backend {

LRESULT Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == nullptr || !::IsWindow(hWnd)) return 0;
    if (TakesText(msg)) {
        const char* bytes = reinterpret_cast<const char*>(lParam);
        const std::wstring wide = afx_win32::Widen(bytes == nullptr ? "" : bytes);
        return SendMessageW(hWnd, msg, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    switch (msg) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(afx_win32::Narrow(WindowText(hWnd)).size());
        case WM_GETTEXT:
            return CopyOut(afx_win32::Narrow(WindowText(hWnd)), wParam, lParam);
        case CB_GETLBTEXTLEN:
        case CB_GETLBTEXT: {
            std::wstring item;
            if (!ItemText(hWnd, wParam, &item)) return CB_ERR;
            const std::string bytes = afx_win32::Narrow(item);
            if (msg == CB_GETLBTEXTLEN) return static_cast<LRESULT>(bytes.size());
            if (lParam == 0) return CB_ERR;
            std::memcpy(reinterpret_cast<char*>(lParam), bytes.c_str(), bytes.size() + 1);
            return static_cast<LRESULT>(bytes.size());
        }
        default:
            return SendMessageW(hWnd, msg, wParam, lParam);
    }
}

}  // namespace afx_backend
