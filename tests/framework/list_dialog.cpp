/*
 * Builds two versions of a list window, one whose list stores its rows and one whose list asks its
 * owner for them, and logs what the owner is told. RegisterListTestTemplate has to run before a
 * dialog is created from either id. DoDataExchange then binds m_list, and the message map routes
 * list notifications, sizes and system commands to handlers that append to public members for the
 * tests to read.
 */
#include "tests/framework/list_dialog.h"

#include <string>

namespace {

constexpr DWORD kListStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;

const ControlTemplate kControls[] = {
    {ControlKind::Static, IDC_STATIC, "Groups", 4, 4, 60, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
    {ControlKind::ListView, IDC_L_LIST, "", 4, 14, 232, 120, kListStyle},
    {ControlKind::Button, IDC_L_ADD, "Add", 4, 140, 50, 14,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
const ControlTemplate kOwnerControls[] = {
    {ControlKind::Static, IDC_STATIC, "Groups", 4, 4, 60, 8, WS_CHILD | WS_VISIBLE | WS_GROUP},
    {ControlKind::ListView, IDC_L_LIST, "", 4, 14, 232, 120, kListStyle | LVS_OWNERDATA},
};

// A span only views its array, which is why the control tables passed in live at namespace scope.
DialogTemplate ListTemplate(UINT id, std::span<const ControlTemplate> controls) {
    return {
        .id = id,
        .caption = "List",
        .cx = 240,
        .cy = 160,
        .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
        .pointSize = 9,
        .faceName = "Arial",
        .controls = controls,
    };
}

}  // namespace

void RegisterListTestTemplate() {
    static const DialogTemplate tmpl = ListTemplate(IDD_LIST_TEST, kControls);
    static const DialogTemplate owner = ListTemplate(IDD_OWNER_LIST_TEST, kOwnerControls);
    AfxRegisterDialogTemplate(tmpl);
    AfxRegisterDialogTemplate(owner);
}

BEGIN_MESSAGE_MAP(CListTestDlg, CDialog)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_L_LIST, &CListTestDlg::OnItemChanged)
ON_NOTIFY(LVN_KEYDOWN, IDC_L_LIST, &CListTestDlg::OnListKeyDown)
ON_NOTIFY(LVN_GETDISPINFO, IDC_L_LIST, &CListTestDlg::OnGetDispInfo)
ON_WM_SIZE()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

void CListTestDlg::DoDataExchange(CDataExchange* pDX) { DDX_Control(pDX, IDC_L_LIST, m_list); }

void CListTestDlg::OnItemChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const UINT before = change->uOldState & LVIS_SELECTED;
    const UINT after = change->uNewState & LVIS_SELECTED;
    // Masking leaves just the selected bit, so a change of focus alone compares equal and is not
    // logged. Moving the selection from row 0 to row 1 logs (0, false) and (1, true), in the order
    // they arrive.
    if ((change->uChanged & LVIF_STATE) != 0 && before != after)
        m_selections.emplace_back(change->iItem, after != 0);
    *result = 0;
}

void CListTestDlg::OnListKeyDown(NMHDR* header, LRESULT* result) {
    m_keys.push_back(reinterpret_cast<const NMLVKEYDOWN*>(header)->wVKey);
    *result = 0;
}

void CListTestDlg::OnGetDispInfo(NMHDR* header, LRESULT* result) {
    *result = 0;
    // A reference, so that the text set below lands in the caller's structure.
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
    if ((item.mask & LVIF_TEXT) == 0) return;
    m_askedRows.push_back(item.iItem);
    const auto row = static_cast<std::size_t>(item.iItem);
    const auto column = static_cast<std::size_t>(item.iSubItem);
    // Three slots are used in turn, so a pointer handed out stays good for the next two answers;
    // the fourth answer reuses the first slot.
    std::string& answer = m_answers[m_nextAnswer];
    m_nextAnswer = (m_nextAnswer + 1) % m_answers.size();
    // A negative index turns into a huge unsigned one and fails the bounds check too. With no
    // cells set, row 2, column 1 answers "2,1".
    answer = row < m_cells.size() && column < m_cells[row].size()
                 ? m_cells[row][column]
                 : std::to_string(item.iItem) + "," + std::to_string(item.iSubItem);
    // Short answers are written into the list's buffer, long ones pointed to: both are
    // ways the list takes them.
    if (answer.size() < static_cast<std::size_t>(item.cchTextMax) && answer.size() < 8) {
        // copy() writes no terminator, so it is added by hand; the strict comparison with
        // cchTextMax leaves room for it.
        answer.copy(item.pszText, answer.size());
        item.pszText[answer.size()] = '\0';
    } else {
        item.pszText = answer.data();
    }
}

// The size is recorded even when the list is not moved. The limits keep the list's own size
// positive: a client area of 17 x 61 gives it 5 x 5, and one of 240 x 160 gives 228 x 104.
void CListTestDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    m_nSizeCx = cx;
    m_nSizeCy = cy;
    // The list takes the client area but for the button row below it.
    if (m_list.m_hWnd != nullptr && cx > 16 && cy > 60) m_list.MoveWindow(6, 20, cx - 12, cy - 56);
}

void CListTestDlg::OnSysCommand(UINT id, LPARAM lParam) {
    m_sysCommands.push_back(id);
    // The low four bits of a system command are reserved for the system and masked off before
    // comparing, so 0x0023 still counts as IDM_L_EXTRA. Other commands go on to CDialog, so
    // closing and moving keep working.
    if ((id & 0xFFF0) != IDM_L_EXTRA) CDialog::OnSysCommand(id, lParam);
}
