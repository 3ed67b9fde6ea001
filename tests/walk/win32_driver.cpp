// The walk's input on Win32 windows: keys and typed characters posted to the
// window with the focus, as the keyboard delivers them through the running
// message loop (so the dialog manager sees Enter and Esc); a pick as the
// list's selection followed by its change notification; a paste through the
// clipboard. Steps run from a message posted behind the input.
#include <windows.h>

#include <algorithm>
#include <deque>

#include "platform/utf16.h"
#include "ui/res/resource.h"
#include "tests/walk/walk_runner.h"

namespace ovalith::walk {

namespace {

// The static text of a message box, in the system's own box template.
constexpr int kMessageBoxTextId = 0xFFFF;
// Messages from WM_APP upwards are free for an application's own use, so this one does not clash
// with a system message.
constexpr UINT kRunQueued = WM_APP + 1;

UINT VirtualKey(Key key) {
    switch (key) {
        case Key::Up:
            return VK_UP;
        case Key::Down:
            return VK_DOWN;
        case Key::Home:
            return VK_HOME;
        case Key::End:
            return VK_END;
        case Key::Backspace:
            return VK_BACK;
        case Key::Delete:
            return VK_DELETE;
        case Key::Return:
            return VK_RETURN;
        case Key::Escape:
            return VK_ESCAPE;
        case Key::Space:
            return VK_SPACE;
    }
    return 0;
}

std::string TextOf(HWND h) {
    // The extra character holds the terminator that GetWindowTextW writes. Its return value leaves
    // the terminator out, so for "7" the buffer has two characters and is cut back to one.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
    return platform::Narrow(text);
}

// Keys as the keyboard gives them after translation: Backspace arrives as a
// character, the others as key presses; Space on a button clicks on release.
void PostKey(HWND target, Key key) {
    if (key == Key::Backspace) {
        PostMessageW(target, WM_CHAR, VK_BACK, 1);
        return;
    }
    PostMessageW(target, WM_KEYDOWN, VirtualKey(key), 1);
    if (key == Key::Space) {
        PostMessageW(target, WM_CHAR, L' ', 1);
        // The value carries a repeat count of 1 with bits 30 and 31 set, which mark a key that was
        // down and is now released.
        PostMessageW(target, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000001u));
    }
}

bool SetClipboardText(const std::string& text) {
    const std::wstring wide = platform::Widen(text);
    // Counts the terminator, which the Unicode text format requires: "12" takes three characters,
    // or 6 bytes.
    const SIZE_T bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (!OpenClipboard(nullptr)) return false;
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool ok = false;
    if (memory != nullptr) {
        if (void* p = GlobalLock(memory)) {
            std::copy_n(wide.c_str(), wide.size() + 1, static_cast<wchar_t*>(p));
            GlobalUnlock(memory);
            // Once SetClipboardData succeeds, the system owns the memory and it must not be freed
            // here; after a failure it is still ours.
            ok = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!ok) GlobalFree(memory);
    }
    CloseClipboard();
    return ok;
}

// Keeps the steps in a queue and posts one message for each to a hidden window. Posted messages
// are taken in order, so a step queued after posted input runs once that input has been taken from
// the message queue.
class Win32Driver : public WalkDriver {
public:
    explicit Win32Driver(WalkDlg& dlg) : m_dlg(dlg) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Win32Driver::Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"OvalithWalkQueue";
        RegisterClassW(&wc);  // fails harmlessly when a second walk registers it again
        // A message-only window is not shown and is not among the windows that Modals enumerates.
        m_queueWindow = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                        nullptr, wc.hInstance, nullptr);
        // Proc finds its driver through this pointer. It belongs to the window and not to the
        // class, so a later walk can share the class registered by an earlier one.
        SetWindowLongPtrW(m_queueWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Win32Driver() override { DestroyWindow(m_queueWindow); }

    void Later(std::function<void()> step) override {
        // The step goes in before its message, so the message finds it at the front when its turn
        // comes.
        m_queue.push_back(std::move(step));
        PostMessageW(m_queueWindow, kRunQueued, 0, 0);
    }

    void Apply(const Action& a, std::function<void()> next) override {
        // Read when the action is given, after the walker has clicked into the control, so posted
        // keys go to that control.
        HWND focus = GetFocus();
        HWND days = Control(IDC_DAYS);
        switch (a.kind) {
            case ActionKind::ListKey:
            case ActionKind::DaysKey:
            case ActionKind::ModalKey:
                PostKey(focus, a.key);
                break;
            case ActionKind::ListPick: {
                HWND list = Control(a.control);
                // Queued and not sent at once, because a handler that opens a modal box would hold
                // up SendMessage until the box closed. This way `next` is already queued behind it
                // and runs inside the box's own loop.
                Later([this, list, a] {
                    SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(a.number), 0);
                    // CB_SETCURSEL sends no notification by itself, so the dialog would not learn
                    // of the pick without this message.
                    SendMessageW(m_dlg.m_hWnd, WM_COMMAND,
                                 MAKEWPARAM(static_cast<WORD>(a.control), CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(list));
                });
                break;
            }
            case ActionKind::DaysChar:
                PostMessageW(focus, WM_CHAR, static_cast<WPARAM>(a.text[0]), 1);
                break;
            case ActionKind::DaysSelect:
                Later([days, a] {
                    // A start of -1 removes the selection, whatever the end is; a start beyond the
                    // end, as in 6 and 0, selects backwards.
                    SendMessageW(days, EM_SETSEL, static_cast<WPARAM>(a.number), a.number2);
                });
                break;
            case ActionKind::DaysPaste:
                Later([days, text = a.text] {
                    // If the clipboard could not be filled, nothing is pasted, so older clipboard
                    // content cannot reach the field.
                    if (SetClipboardText(text)) SendMessageW(days, WM_PASTE, 0, 0);
                });
                break;
            case ActionKind::Enter:
            case ActionKind::Finish:
                // Without a focused window the key goes to the dialog itself.
                PostKey(focus != nullptr ? focus : m_dlg.m_hWnd,
                        a.kind == ActionKind::Enter ? Key::Return : Key::Escape);
                break;
            case ActionKind::About:
                // The number is added to the command identifier because Windows uses the low four
                // bits of a WM_SYSCOMMAND value itself; a handler has to mask them.
                PostMessageW(m_dlg.m_hWnd, WM_SYSCOMMAND,
                             static_cast<WPARAM>(IDM_ABOUTBOX + a.number), 0);
                break;
        }
        // Queued last, behind the action's own input or step. Finish passes an empty function, so
        // nothing follows it.
        if (next) Later(std::move(next));
    }

    std::vector<std::string> Modals() override {
        std::vector<std::string> out;
        struct Search {
            HWND main;
            std::vector<std::string>* out;
        } search{m_dlg.m_hWnd, &out};
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND h, LPARAM param) -> BOOL {
                auto* s = reinterpret_cast<Search*>(param);
                // Returning TRUE goes on with the enumeration, so the calculator and hidden
                // windows are only passed over.
                if (h == s->main || !IsWindowVisible(h)) return TRUE;
                if (HWND text = GetDlgItem(h, kMessageBoxTextId)) {
                    s->out->push_back("prompt " + TextOf(h) + ": " + TextOf(text));
                } else {
                    s->out->push_back("dialog " + TextOf(h));
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        // Windows are enumerated in an order that can change with their stacking; sorting makes
        // equal sets of boxes compare equal.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::pair<int, int> DaysSelection() override {
        DWORD start = 0, end = 0;
        // The positions are read through the pointers, as the return value has only 16 bits for
        // each. The smaller one comes first, so the direction of a selection does not show.
        SendMessageW(Control(IDC_DAYS), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg != kRunQueued) return DefWindowProcW(h, msg, wParam, lParam);
        auto* self = reinterpret_cast<Win32Driver*>(GetWindowLongPtrW(h, GWLP_USERDATA));
        if (self == nullptr || self->m_queue.empty()) return 0;
        // Taken off the queue before it runs, because a step may open a modal loop that enters
        // Proc again; that inner call must find the following step at the front.
        std::function<void()> step = std::move(self->m_queue.front());
        self->m_queue.pop_front();
        step();
        return 0;
    }

    HWND Control(int id) { return GetDlgItem(m_dlg.m_hWnd, id); }

    WalkDlg& m_dlg;
    HWND m_queueWindow = nullptr;
    std::deque<std::function<void()>> m_queue;
};

}  // namespace

std::unique_ptr<WalkDriver> MakeWalkDriver(WalkDlg& dlg) {
    return std::make_unique<Win32Driver>(dlg);
}

}  // namespace ovalith::walk
