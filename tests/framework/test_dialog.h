// A small dialog used by the framework tests: labels before their fields, a
// list bound to a member, 32- and 64-bit fields, a range check, hidden OK
// and Cancel buttons, a disabled and a hidden field, and handlers that count.
#pragma once

#include <string>
#include <vector>

#include "ui/framework/afx.h"

enum : int {
    IDD_TEST = 900,
    IDC_T_LIST = 10,
    IDC_T_INT = 11,
    IDC_T_WIDE = 12,
    IDC_T_RESULT = 13,
    IDC_T_HIDDEN = 14,
    IDC_T_TIP = 15,
    IDC_T_NUMBER = 16,
};

/// Registers the test template under IDD_TEST.
void RegisterTestTemplate();

/// The test dialog with counting handlers.
class CTestDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    CTestDlg() : CDialog(IDD_TEST) {}

    CComboBox m_cmbList;
    int m_nValue = 7;
    long long m_llWide = 0;
    int m_nResult = 0;
    int m_nRanged = 2;
    bool m_bCheckRange = false;

    int m_nSelChanges = 0;
    int m_nEditChanges = 0;
    int m_nOkClicks = 0;
    std::vector<UINT> m_sysCommands;
    bool m_bRedTip = false;

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnSelchangeList() { ++m_nSelChanges; }
    void OnChangeValue() { ++m_nEditChanges; }
    void OnBnClickedOk() { ++m_nOkClicks; }
    void OnSysCommand(UINT id, LPARAM lParam);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT ctlColor);
};
