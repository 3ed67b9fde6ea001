#include "tests/framework/test_dialog.h"

namespace {

constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

const ControlTemplate kControls[] = {
    {ControlKind::Button, IDOK, "OK", 10, 150, 50, 14, WS_CHILD | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {ControlKind::Button, IDCANCEL, "Cancel", 70, 150, 50, 14, WS_CHILD | WS_TABSTOP},
    {ControlKind::Static, IDC_STATIC, "List", 10, 10, 40, 8, kLabel},
    {ControlKind::ComboBox, IDC_T_LIST, "", 60, 10, 60, 60,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST},
    {ControlKind::Static, IDC_STATIC, "Value", 10, 30, 40, 8, kLabel},
    {ControlKind::Edit, IDC_T_INT, "", 60, 30, 60, 14, kEdit},
    {ControlKind::Static, IDC_STATIC, "Wide", 10, 50, 40, 8, kLabel},
    {ControlKind::Edit, IDC_T_WIDE, "", 60, 50, 60, 14, kEdit},
    {ControlKind::Static, IDC_STATIC, "Result", 10, 70, 40, 8, kLabel},
    {ControlKind::Edit, IDC_T_RESULT, "", 60, 70, 60, 14, kEdit | WS_DISABLED},
    {ControlKind::Edit, IDC_T_HIDDEN, "", 60, 90, 60, 14,
     WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {ControlKind::Static, IDC_T_TIP, "Tip", 10, 110, 100, 8, kLabel},
    {ControlKind::Static, IDC_STATIC, "Digits", 10, 130, 40, 8, kLabel},
    {ControlKind::Edit, IDC_T_NUMBER, "", 60, 130, 60, 14, kEdit | ES_NUMBER},
};

}  // namespace

void RegisterTestTemplate() {
    static const DialogTemplate tmpl{
        .id = IDD_TEST,
        .caption = "Test",
        .cx = 200,
        .cy = 170,
        .style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        .pointSize = 9,
        .faceName = "Arial",
        .controls = kControls,
    };
    AfxRegisterDialogTemplate(tmpl);
}

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDOK, &CTestDlg::OnBnClickedOk)
ON_CBN_SELCHANGE(IDC_T_LIST, &CTestDlg::OnSelchangeList)
ON_EN_CHANGE(IDC_T_INT, &CTestDlg::OnChangeValue)
END_MESSAGE_MAP()

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_T_LIST, m_cmbList);
    DDX_Text(pDX, IDC_T_INT, m_nValue);
    DDX_Text(pDX, IDC_T_WIDE, m_llWide);
    DDX_Text(pDX, IDC_T_HIDDEN, m_nRanged);
    DDX_Text(pDX, IDC_T_RESULT, m_nResult);
    if (m_bCheckRange) DDV_MinMaxInt(pDX, m_nRanged, 1, 30);
}

void CTestDlg::OnSysCommand(UINT id, LPARAM lParam) {
    m_sysCommands.push_back(id);
    CWnd::OnSysCommand(id, lParam);
}

HBRUSH CTestDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlColor) {
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, ctlColor);
    if (m_bRedTip && pWnd->GetDlgCtrlID() == IDC_T_TIP) pDC->SetTextColor(RGB(255, 0, 0));
    return brush;
}
