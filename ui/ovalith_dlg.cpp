#include "ui/ovalith_dlg.h"

#include "res/resource.h"
#include "ui/framework/msgmap.h"
#include "ui/framework/winapp.h"

BEGIN_MESSAGE_MAP(COvalithDlg, CDialog)
END_MESSAGE_MAP()

COvalithDlg::COvalithDlg()
    : CDialog(IDD_CALC_DIALOG, nullptr),
      m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(IDR_MAINFRAME) : nullptr) {}
