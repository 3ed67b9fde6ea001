// CAboutDlg: the about box, built from IDD_ABOUTBOX; OK and Esc close it.
#pragma once

#include "ui/framework/dialog.h"

/// The about box; no members, no handlers of its own.
class CAboutDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CAboutDlg();
    ~CAboutDlg() override = default;

protected:
    /// Exchanges nothing: the about box has no fields.
    void DoDataExchange(CDataExchange* pDX) override;
};
