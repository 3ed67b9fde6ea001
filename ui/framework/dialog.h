// CDialog: a window built from a dialog template, run modally or modelessly.
#pragma once

#include "ui/framework/wnd.h"

/// A dialog built from the template registered under its identifier.
class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
    DECLARE_MESSAGE_MAP()
public:
    /// A dialog of template `idTemplate`, owned by `parent` (null: the main window).
    explicit CDialog(UINT idTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    /// Creates the window, runs OnInitDialog, shows it centred and runs its modal loop;
    /// destroys the window and returns EndDialog's result, -1 after a quit request or
    /// when the template is missing.
    virtual INT_PTR DoModal();
    /// Creates the window modelessly (shown when the template says visible); for
    /// embedding and tests. Returns FALSE when the template is missing.
    BOOL Create(UINT idTemplate, CWnd* parent = nullptr);
    /// Ends the dialog; DoModal returns `result`.
    void EndDialog(int result);
    /// Runs once after the controls exist: the write pass of the data exchange.
    /// TRUE lets the framework focus the first tab stop.
    virtual BOOL OnInitDialog();

    UINT m_nIDHelp;  ///< template identifier, also the help context

protected:
    /// IDOK: reads the fields; ends the dialog with IDOK if the read succeeds.
    virtual void OnOK();
    /// IDCANCEL: ends the dialog with IDCANCEL.
    virtual void OnCancel();
    bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    UINT m_nIDTemplate;  ///< template identifier
    CWnd* m_pParentWnd;  ///< owner given at construction, or null

private:
    HWND CreateFromTemplate(CWnd* parent);
};
