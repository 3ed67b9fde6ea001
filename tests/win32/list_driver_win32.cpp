// The list-view tests' window-system steps on the Win32 backend (under Wine).
#include <gtest/gtest.h>

#include "tests/framework/list_dialog.h"
#include "tests/win32/dialog_run.h"

namespace ovalith_test {

void StartWindowSystem() {
    std::string error;
    ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
}

void ShowActive(CWnd* wnd) {
    ShowWindow(wnd->m_hWnd, SW_SHOW);
    SetForegroundWindow(wnd->m_hWnd);
    Pump();
}

void PressKeyIn(CWnd* control, WORD vk) {
    ::SetFocus(control->m_hWnd);
    PressKey(vk);
    Pump();
}

void Settle() { Pump(); }

bool ChooseSystemMenuItem(CWnd* dlg, UINT id) {
    // The item must be in the window's real system menu; choosing it makes
    // the system send WM_SYSCOMMAND with its identifier, as posted here.
    HMENU menu = ::GetSystemMenu(dlg->m_hWnd, FALSE);
    if (menu == nullptr || GetMenuState(menu, id, MF_BYCOMMAND) == static_cast<UINT>(-1))
        return false;
    PostMessageW(dlg->m_hWnd, WM_SYSCOMMAND, id, 0);
    Pump();
    return true;
}

}  // namespace ovalith_test
