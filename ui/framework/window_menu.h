// CMenu: the wrapper of a menu. Windows reach their system menu through
// CWnd::GetSystemMenu and append items to it; a chosen item's identifier
// arrives as WM_SYSCOMMAND, the way the about command does. On the Qt backend
// the same items also open with a right-click on the dialog.
#pragma once

#include "ui/framework/cmdtarget.h"

/// A menu handle; the framework keeps one wrapper per menu.
class CMenu : public CObject {
public:
    /// The menu this object wraps, null when none.
    HMENU m_hMenu = nullptr;

    /// The framework's wrapper of `hMenu`, valid while the menu lives; null for null.
    static CMenu* FromHandle(HMENU hMenu);
    /// Appends MF_STRING `text` with command `id`, or MF_SEPARATOR; FALSE when it cannot.
    /// System-menu commands must be below 0xF000, with the low four bits clear. A tab in
    /// `text` is followed by the item's shortcut, "Site planner...\tCtrl+P"; what a
    /// backend does with it is said in backend.h (AppendMenuItem).
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
};
