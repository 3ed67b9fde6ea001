// The window procedure of every framework window, and the framework's own
// sends. Windows hold their texts in UTF-16 and every window procedure here
// is a Unicode one, so the system, other programs and the framework all see
// the same texts; the framework's byte texts are converted as they are sent.
// Messages of a window bound to a wrapper go through its message map first.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "ui/framework/backend.h"
#include "ui/framework/listview_defs.h"
#include "ui/framework/win32/win32_internal.h"

namespace afx_win32 {

namespace {

// Maps each subclassed window to the procedure it had before. An entry also marks the window as
// already subclassed, which Subclass checks.
std::unordered_map<HWND, WNDPROC>& Originals() {
    static std::unordered_map<HWND, WNDPROC> map;
    return map;
}

LRESULT CALLBACK FrameworkProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCDESTROY) {
        // The old procedure goes first, because CallOriginal needs the entry that is erased below.
        // This is the last message a window gets, and the system may reuse the handle value; an
        // entry left behind would make Subclass skip the new window.
        const LRESULT r = CallOriginal(h, msg, wParam, lParam);
        afx_backend::Host().WindowDestroyed(h);
        DropState(h);
        Originals().erase(h);
        return r;
    }
    if (msg == WM_GETMINMAXINFO) {
        // The original procedure fills in its limits first, and the dialog's minimum can then only
        // raise them: with a limit of 136 and a minTrack.cx of 400 the result is 400, with 500 it
        // stays 500.
        const LRESULT r = CallOriginal(h, msg, wParam, lParam);
        if (const DialogState* state = StateOf(h); state != nullptr && state->minTrack.cx > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = std::max(info->ptMinTrackSize.x, state->minTrack.cx);
            info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, state->minTrack.cy);
        }
        return r;
    }
    LRESULT result = 0;
    if (msg == WM_NOTIFY && AnswerOwnerDataList(h, wParam, lParam, &result)) return result;
    if (afx_backend::Host().Dispatch(h, msg, wParam, lParam, &result)) return result;
    // Dispatch returns false only when no permanent wrapper is bound to the window. A bound
    // window's unhandled messages take their default through CWnd::DefWindowProc instead.
    return CallOriginal(h, msg, wParam, lParam);
}

}  // namespace

void Subclass(HWND h) {
    // Subclassing twice would store FrameworkProc as its own original, and CallOriginal would then
    // recurse without end.
    if (h == nullptr || Originals().count(h) != 0) return;
    Originals()[h] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkProc)));
}

LRESULT CallOriginal(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = Originals().find(h);
    if (it == Originals().end()) return DefWindowProcW(h, msg, wParam, lParam);
    // The stored value may be a system handle rather than a plain function address, so it has to
    // be called through CallWindowProcW.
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

bool CopiesTextOut(UINT msg) {
    switch (msg) {
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
        case CB_GETLBTEXT:
        case CB_GETLBTEXTLEN:
        case LVM_GETITEMTEXTA:
        case LVM_GETCOLUMNA:
            return true;
        default:
            return false;
    }
}

std::wstring WideWindowText(HWND h) {
    const LRESULT len = SendMessageW(h, WM_GETTEXTLENGTH, 0, 0);
    // One unit more than the length, since the size given to WM_GETTEXT counts the terminator: a
    // length of 5 gives a buffer of 6. The length may be reported too high, so the text is cut to
    // what was really copied.
    std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
    const LRESULT got =
        SendMessageW(h, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(std::clamp<LRESULT>(got, 0, len)));
    return text;
}

}  // namespace

namespace afx_backend {

LRESULT Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // A byte buffer must never reach the system's UTF-16 copy-out.
    if (hWnd == nullptr || !::IsWindow(hWnd) || CopiesTextOut(msg)) return 0;
    if (LRESULT listResult = 0; afx_win32::SendListText(hWnd, msg, wParam, lParam, &listResult)) {
        return listResult;
    }
    if (TakesText(msg)) {
        const char* bytes = reinterpret_cast<const char*>(lParam);
        // A null text is sent as an empty one. The wide copy is a local, which is enough because
        // SendMessageW returns only after the message has been handled.
        const std::wstring wide = afx_win32::Widen(bytes == nullptr ? "" : bytes);
        return SendMessageW(hWnd, msg, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    return SendMessageW(hWnd, msg, wParam, lParam);
}

std::string WindowText(HWND hWnd) {
    if (!::IsWindow(hWnd)) return {};
    // Asks the window directly, since Send answers 0 to every text query.
    return afx_win32::Narrow(WideWindowText(hWnd));
}

std::optional<std::string> ItemText(HWND hWnd, int index) {
    if (!::IsWindow(hWnd)) return {};
    const auto item = static_cast<WPARAM>(index);
    const LRESULT len = SendMessageW(hWnd, CB_GETLBTEXTLEN, item, 0);
    // An index without an item gives no value, which callers can tell from an item whose text is
    // empty.
    if (len == CB_ERR) return {};
    // CB_GETLBTEXT takes no buffer size, so the buffer must be sized from the length just asked
    // for, plus the terminator.
    std::wstring text(static_cast<std::size_t>(len) + 1, L'\0');
    SendMessageW(hWnd, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(len));
    return afx_win32::Narrow(text);
}

}  // namespace afx_backend
