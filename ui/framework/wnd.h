// CWnd: the framework's wrapper of a window or control. Every window the
// program reaches is represented by a wrapper: the permanent object a dialog
// bound to it, or else a temporary generic wrapper owned by the framework.
#pragma once

#include <string>

#include "ui/framework/cmdtarget.h"

class CDataExchange;
class CDC;
class CMenu;

/// A window or control; message dispatch through the class's message map.
class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
    DECLARE_MESSAGE_MAP()
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    /// The window this object wraps, null when none.
    HWND m_hWnd = nullptr;

    /// The wrapper of `hWnd`: its permanent object, else a temporary CWnd; null for null.
    static CWnd* FromHandle(HWND hWnd);
    /// The permanent object bound to `hWnd`, or null.
    static CWnd* FromHandlePermanent(HWND hWnd);
    /// Binds this object to `hWnd` as its permanent wrapper; fails when either is bound already.
    BOOL Attach(HWND hWnd);
    /// Unbinds this object and returns the window it wrapped.
    HWND Detach();
    /// Binds this object to the dialog item `id` of `parent`.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    /// Sets the window's text; edits always raise EN_CHANGE, drop-down lists refuse.
    void SetWindowText(LPCTSTR text);
    /// The window's text; a drop-down list reports its selected entry.
    void GetWindowText(std::string& text) const;
    /// Copies at most `maxCount - 1` bytes of the text and a terminator; returns bytes copied.
    int GetWindowText(char* buffer, int maxCount) const;
    /// Length of the window's text in bytes.
    int GetWindowTextLength() const;

    /// GW_CHILD: first child in template order; GW_HWNDNEXT: next sibling; null at the end.
    CWnd* GetWindow(UINT cmd) const;
    /// The child with identifier `id`, or null.
    CWnd* GetDlgItem(int id) const;
    /// The control identifier of this window.
    int GetDlgCtrlID() const;
    /// The parent (for a control) or owner (for a dialog), or null.
    CWnd* GetParent() const;
    /// Sends a message to this window and returns its result.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    /// Moves the keyboard focus here; returns the previous focus window's wrapper.
    CWnd* SetFocus();
    /// The wrapper of the window with the keyboard focus, or null.
    static CWnd* GetFocus();
    /// Enables or disables input; returns whether it was disabled before.
    BOOL EnableWindow(BOOL enable = TRUE);
    /// Whether the window takes input.
    BOOL IsWindowEnabled() const;
    /// SW_HIDE (0) hides, anything else shows; returns whether it was visible.
    BOOL ShowWindow(int cmdShow);
    /// Whether the window and its parents are visible.
    BOOL IsWindowVisible() const;
    /// Whether the window is minimised.
    BOOL IsIconic() const;
    /// The client area, origin 0,0.
    void GetClientRect(RECT* rect) const;
    /// Moves and sizes the window: a control in its parent's client pixels; a
    /// top-level window keeps its place and gets a client area of `cx` x `cy`,
    /// never below a resizable template's size (WM_SIZE follows).
    void MoveWindow(int x, int y, int cx, int cy, BOOL repaint = TRUE);
    /// The window's system menu, to which items may be appended; their
    /// commands arrive as WM_SYSCOMMAND. `revert` is ignored. Null for a control.
    CMenu* GetSystemMenu(BOOL revert);
    /// Schedules a repaint.
    void Invalidate(BOOL erase = TRUE);
    /// Destroys the window; the wrappers of it and its children lose their handles.
    virtual BOOL DestroyWindow();

    /// One pass of DoDataExchange: TRUE reads and validates, FALSE writes.
    /// Control notifications to this window are discarded during the pass.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    /// Whether a data exchange of this window is running (its notifications are discarded).
    bool IsNotifyLockedOut() const { return m_nNotifyLockout > 0; }

    /// Entry of every message: message map first, then the default handling.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    /// Default handling of the message currently being dispatched.
    LRESULT Default();

protected:
    /// The dialog's field exchange; the base does nothing.
    virtual void DoDataExchange(CDataExchange* pDX);
    /// Routes a command or control notification through the message map.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    /// Routes a WM_NOTIFY from a control through the message map by code and sender.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// Message-map dispatch; true when a handler took the message.
    virtual bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
    /// The window system's own handling of a message.
    virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

    /// Default system-command handling (close, minimise).
    void OnSysCommand(UINT id, LPARAM lParam);
    /// Default painting.
    void OnPaint();
    /// Default drag icon: none.
    HCURSOR OnQueryDragIcon();
    /// Default control colours: returns the default brush and leaves the context alone.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlColor);
    /// Default size change: nothing to lay out.
    void OnSize(UINT type, int cx, int cy);

private:
    int m_nNotifyLockout = 0;
};

/// Sets a window's text only when it differs, so an equal text raises no notification.
void AfxSetWindowText(HWND hWnd, LPCTSTR text);
/// Lets go of a window that is about to disappear: its wrappers lose the handle,
/// and the application loses its main window when it was that one.
void AfxWindowDestroyed(HWND hWnd);
