#include "tests/framework/list_dialog.h"

namespace {

const ControlTemplate kControls[] = {
    {ControlKind::Static, IDC_STATIC, "Groups", 4, 4, 60, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
    {ControlKind::ListView, IDC_L_LIST, "", 4, 14, 232, 120,
     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL |
         LVS_SHOWSELALWAYS},
    {ControlKind::Button, IDC_L_ADD, "Add", 4, 140, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

}  // namespace

void RegisterListTestTemplate() {
    static const DialogTemplate tmpl{
        .id = IDD_LIST_TEST,
        .caption = "List",
        .cx = 240,
        .cy = 160,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
        .pointSize = 9,
        .faceName = "Arial",
        .controls = kControls,
    };
    AfxRegisterDialogTemplate(tmpl);
}

BEGIN_MESSAGE_MAP(CListTestDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_L_LIST, &CListTestDlg::OnItemChanged)
ON_NOTIFY(LVN_KEYDOWN, IDC_L_LIST, &CListTestDlg::OnListKeyDown)
ON_WM_SIZE()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

void CListTestDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_L_LIST, m_list); }

void CListTestDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const UINT before = change->uOldState & LVIS_SELECTED;
    const UINT after = change->uNewState & LVIS_SELECTED;
    if ((change->uChanged & LVIF_STATE) != 0 && before != after)
        m_selections.emplace_back(change->iItem, after != 0);
    *result = 0;
}

void CListTestDlg::OnListKeyDown(NMHDR* header, LRESULT* result) {
    m_keys.push_back(reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey);
    *result = 0;
}

void CListTestDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    m_nSizeCx = cx;
    m_nSizeCy = cy;
    // The list takes the client area but for the button row below it.
    if (m_list.m_hWnd != nullptr && cx > 16 && cy > 60) m_list.MoveWindow(6, 20, cx - 12, cy - 56);
}

void CListTestDlg::OnSysCommand(UINT id, LPARAM lParam) {
    m_sysCommands.push_back(id);
    if ((id & 0xFFF0) != IDM_L_EXTRA) CDialog::OnSysCommand(id, lParam);
}
