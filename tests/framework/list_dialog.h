// A resizable test window with a report list view, shared by the Qt and the
// Win32 backend tests: its handlers record what reaches the owner (selection
// changes, keys, sizes, system commands), and each backend's driver supplies
// the few steps that need the window system (showing, pressing a key).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "ui/framework/afx.h"

enum : int {
    IDD_LIST_TEST = 920,
    IDD_OWNER_LIST_TEST = 921,
    IDC_L_LIST = 30,
    IDC_L_ADD = 31,
};

/// A system-menu command of the test window (low four bits clear, below 0xF000).
inline constexpr UINT IDM_L_EXTRA = 0x0020;

/// Registers the test template under IDD_LIST_TEST: resizable, at least 240 x 160 units;
/// and the same with an owner-data list under IDD_OWNER_LIST_TEST.
void RegisterListTestTemplate();

/// The test window: the list fills the client area but for a button row.
class CListTestDlg : public CDialog {
    DECLARE_MESSAGE_MAP()
public:
    explicit CListTestDlg(UINT templateId = IDD_LIST_TEST) : CDialog(templateId) {}

    CListCtrl m_list;
    /// (row, selected now) for every change of a row's selected state, in order.
    std::vector<std::pair<int, bool>> m_selections;
    std::vector<WORD> m_keys;            ///< LVN_KEYDOWN virtual keys, in order
    int m_nSizeCx = -1, m_nSizeCy = -1;  ///< last OnSize client size
    std::vector<UINT> m_sysCommands;     ///< WM_SYSCOMMAND identifiers received
    /// An owner-data list's cells: row r, column c reads m_cells[r][c], or "r,c" when
    /// there is none; every question is counted by row.
    std::vector<std::vector<std::string>> m_cells;
    std::vector<int> m_askedRows;  ///< the rows asked for, in order

    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnListKeyDown(NMHDR* header, LRESULT* result);
    void OnGetDispInfo(NMHDR* header, LRESULT* result);
    void OnSize(UINT type, int cx, int cy);
    void OnSysCommand(UINT id, LPARAM lParam);

private:
    std::array<std::string, 3> m_answers;  // pointed to by the last three answers
    std::size_t m_nextAnswer = 0;
};

namespace ovalith_test {

/// Connects the framework to the window system (once).
void StartWindowSystem();
/// Shows the window of `wnd` and makes it the active one, so that keys reach it.
void ShowActive(CWnd* wnd);
/// Gives `control` the focus and presses virtual key `vk` there, as the keyboard would.
void PressKeyIn(CWnd* control, WORD vk);
/// Lets the window system deliver what is pending.
void Settle();
/// Chooses system-menu item `id` of `dlg` as the user would; false when the menu lacks it.
bool ChooseSystemMenuItem(CWnd* dlg, UINT id);

}  // namespace ovalith_test
