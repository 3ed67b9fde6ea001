// COvalithDlg: the calculator dialog, built from IDD_CALC_DIALOG. For now it
// shows the template with its key texts and closes on Esc or its close box.
#pragma once

#include "ui/framework/dialog.h"

/// The calculator's main dialog.
class COvalithDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    /// A calculator dialog without a window; DoModal creates it.
    COvalithDlg();
    ~COvalithDlg() override = default;

protected:
    HICON m_hIcon;  ///< the application icon, for the minimised window and the drag icon
};
