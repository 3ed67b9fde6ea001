// Per-window operations of the Win32 backend: relations in creation order,
// focus, enabled and visible state, and the window system's default handling.
#include <algorithm>

#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"

namespace {

bool IsChild(HWND h) { return (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD) != 0; }

bool TakesFocus(HWND h) {
    const LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

}  // namespace

namespace afx_backend {

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!::IsWindow(hWnd)) return 0;
    return afx_win32::CallOriginal(hWnd, msg, wParam, lParam);
}

HWND GetRelative(HWND hWnd, UINT cmd) {
    if (!::IsWindow(hWnd)) return nullptr;
    if (cmd == GW_CHILD) return ::GetWindow(hWnd, GW_CHILD);
    if (cmd != GW_HWNDNEXT || !IsChild(hWnd)) return nullptr;
    return ::GetWindow(hWnd, GW_HWNDNEXT);
}

HWND GetDlgItem(HWND hDlg, int id) { return ::IsWindow(hDlg) ? ::GetDlgItem(hDlg, id) : nullptr; }

int GetDlgCtrlID(HWND hWnd) {
    if (!::IsWindow(hWnd) || !IsChild(hWnd)) return 0;
    return ::GetDlgCtrlID(hWnd);
}

HWND GetParent(HWND hWnd) {
    if (!::IsWindow(hWnd)) return nullptr;
    return IsChild(hWnd) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
}

void SetFocus(HWND hWnd) {
    if (!::IsWindow(hWnd) || !TakesFocus(hWnd)) return;
    // A dialog that is not shown yet takes the focus when it appears.
    HWND top = GetAncestor(hWnd, GA_ROOT);
    if (!IsWindowVisible(top)) {
        if (afx_win32::DialogState* state = afx_win32::StateOf(top)) state->pendingFocus = hWnd;
        return;
    }
    ::SetFocus(hWnd);
}

HWND GetFocus() { return ::GetFocus(); }

void FocusFirstTabStop(HWND hDlg) {
    if (!::IsWindow(hDlg)) return;
    for (HWND c = ::GetWindow(hDlg, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP) != 0 && TakesFocus(c)) {
            afx_backend::SetFocus(c);
            return;
        }
    }
}

void EnableWindow(HWND hWnd, bool enable) {
    if (::IsWindow(hWnd)) ::EnableWindow(hWnd, enable ? TRUE : FALSE);
}

bool IsEnabled(HWND hWnd) { return ::IsWindow(hWnd) && IsWindowEnabled(hWnd); }

void ShowWindow(HWND hWnd, bool show) {
    if (::IsWindow(hWnd)) ::ShowWindow(hWnd, show ? SW_SHOW : SW_HIDE);
}

bool IsVisible(HWND hWnd) { return ::IsWindow(hWnd) && IsWindowVisible(hWnd); }

bool IsIconic(HWND hWnd) { return ::IsWindow(hWnd) && ::IsIconic(hWnd); }

RECT ClientRect(HWND hWnd) {
    RECT r{};
    if (::IsWindow(hWnd)) ::GetClientRect(hWnd, &r);
    return r;
}

void Invalidate(HWND hWnd) {
    if (::IsWindow(hWnd)) InvalidateRect(hWnd, nullptr, TRUE);
}

}  // namespace afx_backend

namespace afx_backend {

void MoveWindow(HWND hWnd, const RECT& rect, bool repaint) {
    if (!::IsWindow(hWnd)) return;
    const int cx = std::max(0, static_cast<int>(rect.right - rect.left));
    const int cy = std::max(0, static_cast<int>(rect.bottom - rect.top));
    if (IsChild(hWnd)) {
        ::MoveWindow(hWnd, rect.left, rect.top, cx, cy, repaint ? TRUE : FALSE);
        return;
    }
    // A top-level window is given its client size: the frame is added here,
    // and a resizable dialog never gets smaller than its template.
    RECT box{}, client{};
    GetWindowRect(hWnd, &box);
    ::GetClientRect(hWnd, &client);
    int width = cx + (box.right - box.left) - client.right;
    int height = cy + (box.bottom - box.top) - client.bottom;
    if (const afx_win32::DialogState* state = afx_win32::StateOf(hWnd)) {
        width = std::max(width, static_cast<int>(state->minTrack.cx));
        height = std::max(height, static_cast<int>(state->minTrack.cy));
    }
    UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    if (!repaint) flags |= SWP_NOREDRAW;
    SetWindowPos(hWnd, nullptr, 0, 0, width, height, flags);
}

HMENU SystemMenu(HWND hWnd) {
    if (!::IsWindow(hWnd) || IsChild(hWnd)) return nullptr;
    if ((GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_SYSMENU) == 0) return nullptr;
    return ::GetSystemMenu(hWnd, FALSE);
}

bool AppendMenuItem(HMENU menu, UINT flags, UINT id, const std::string& text) {
    if (menu == nullptr) return false;
    if ((flags & MF_SEPARATOR) != 0) return AppendMenuW(menu, MF_SEPARATOR, 0, nullptr) != FALSE;
    // The window system's own menu stays, and it would show a shortcut that no key takes
    // here: only the label is shown.
    const std::wstring wide = afx_win32::Widen(text.substr(0, text.find('\t')));
    return AppendMenuW(menu, MF_STRING, id, wide.c_str()) != FALSE;
}

}  // namespace afx_backend
