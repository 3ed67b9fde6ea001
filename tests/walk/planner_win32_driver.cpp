// The planner walk's input on Win32 windows: keys posted to the list and
// typed characters posted to the field as the keyboard delivers them, then
// dispatched; a pick as the list's selection followed by its change
// notification; a click as the button's notification.
#include <windows.h>

#include <string>

#include "platform/utf16.h"
#include "tests/walk/planner_runner.h"
#include "ui/res/resource.h"

namespace ovalith::walk {

namespace {

UINT VirtualKey(ListKey key) {
    switch (key) {
        case ListKey::Up:
            return VK_UP;
        case ListKey::Down:
            return VK_DOWN;
        case ListKey::Home:
            return VK_HOME;
        case ListKey::End:
            return VK_END;
        case ListKey::Insert:
            return VK_INSERT;
        case ListKey::Delete:
            return VK_DELETE;
    }
    return 0;
}

// Keys and characters are posted and take effect in Settle, while clicks, picks and selections are
// sent and are handled before the call returns.
class Win32PlannerDriver : public PlannerDriver {
public:
    explicit Win32PlannerDriver(PlannerWalkDlg& dlg) : m_dlg(dlg) {}

    void Settle() override {
        MSG m{};
        // The null window takes messages for every window of this thread. Characters that
        // TranslateMessage posts for key presses are picked up by the same loop.
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }

    void Key(ListKey key) override {
        HWND list = Control(IDC_PL_GROUPS);
        SetFocus(list);
        PostMessageW(list, WM_KEYDOWN, VirtualKey(key), 1);
        // The value marks a release: repeat count 1, with bit 30 (key was down) and bit 31 (key
        // going up) set.
        PostMessageW(list, WM_KEYUP, VirtualKey(key), static_cast<LPARAM>(0xC0000001u));
    }

    void Click(int control) override {
        // The notification reaches the dialog whatever the button's state, so the caller must
        // choose a button that can be clicked.
        SendMessageW(m_dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(control), BN_CLICKED),
                     reinterpret_cast<LPARAM>(Control(control)));
    }

    void Type(int control, const std::string& text) override {
        HWND edit = SelectAll(control);
        // Posts one message per UTF-16 unit; the first replaces the selection and the rest follow
        // it.
        for (wchar_t c : platform::Widen(text)) PostMessageW(edit, WM_CHAR, c, 1);
    }

    void Clear(int control) override {
        HWND edit = SelectAll(control);
        PostMessageW(edit, WM_KEYDOWN, VK_DELETE, 1);
        PostMessageW(edit, WM_KEYUP, VK_DELETE, static_cast<LPARAM>(0xC0000001u));
    }

    void Pick(int control, int index) override {
        HWND list = Control(control);
        // CB_SETCURSEL does not notify the parent, so the change is announced separately, after
        // the new selection is in place.
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(m_dlg.m_hWnd, WM_COMMAND,
                     MAKEWPARAM(static_cast<WORD>(control), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(list));
    }

private:
    HWND Control(int id) { return GetDlgItem(m_dlg.m_hWnd, id); }

    HWND SelectAll(int control) {
        HWND edit = Control(control);
        SetFocus(edit);
        // The range 0 to -1 selects the whole text. It is sent, so the selection stands before any
        // posted key is handled.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return edit;
    }

    // Held by reference, so the dialog must outlive the driver.
    PlannerWalkDlg& m_dlg;
};

}  // namespace

std::unique_ptr<PlannerDriver> MakePlannerDriver(PlannerWalkDlg& dlg) {
    return std::make_unique<Win32PlannerDriver>(dlg);
}

}  // namespace ovalith::walk
