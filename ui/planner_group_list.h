// CPlannerGroupList: the planner's list of camera groups, with a total row
// under them, and the buttons that add, copy, remove and move groups. It reads
// the rows from the plan document when the list asks for them, and makes the
// group changes in the document; the window tells the other parts.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "planning/document/plan_document.h"
#include "planning/text/report_texts.h"
#include "ui/framework/listctrl.h"
#include "ui/list_columns.h"

class CDataExchange;
class CWnd;

namespace planner {

/// One cell of the group list: a group column's value where the column table lists it, or
/// one of the list's own: the stream, the figures per camera and in total, the storage.
struct GroupListCell {
    enum Kind { Column, Stream, PerCamera, Total, Storage } kind = Column;
    ovalith::planning::Field field{};  ///< Column: the field shown
    ovalith::ui::ListColumn column{};  ///< heading key, alignment and width
};

/// The list's cells in order: the columns the table lists and the list's own, by place.
const std::vector<GroupListCell>& GroupListCells();

}  // namespace planner

/// The group list of a planner window and its buttons.
class CPlannerGroupList {
public:
    /// The list among the controls of `dlg`, showing `doc` in the words of `texts`.
    CPlannerGroupList(CWnd& dlg, ovalith::planning::PlanDocument& doc,
                      const ovalith::planning::ReportTexts& texts);

    /// Binds the list control.
    void Bind(CDataExchange* pDX);
    /// Inserts the columns, sized for the window's client width `clientCx` (pixels).
    void InsertColumns(int clientCx);
    /// Shows every row of the document anew (after it was replaced).
    void ShowAll();
    /// Rewrites row `index`.
    void ShowRow(std::size_t index);
    /// Rewrites the total row.
    void ShowTotalRow();
    /// Selects group `index` (clamped to the last; -1: none); its notification is not the
    /// user's.
    void Select(int index);
    /// The selected group, -1 when none.
    int Selected() const { return m_nSelected; }
    /// Enables the buttons that need a selected group, or a group above or below it.
    void EnableButtons();

    /// LVN_ITEMCHANGED: true when the user selected a row (Selected() tells the group).
    bool OnItemChanged(const NMHDR* header);
    /// LVN_GETDISPINFO: the text of the cell asked for.
    void OnCellText(NMHDR* header, LRESULT* result);

    /// Adds a group with the start-up values after the selected one; the row it took.
    std::optional<std::size_t> Add();
    /// Adds a copy of the selected group after it; the row it took.
    std::optional<std::size_t> Duplicate();
    /// Removes the selected group; the row to select then.
    std::optional<int> Remove();
    /// Moves the selected group `by` places; the row it took.
    std::optional<int> Move(int by);

    /// The list control.
    CListCtrl& Control() { return m_lstGroups; }
    const CListCtrl& Control() const { return m_lstGroups; }

private:
    std::string CellText(std::size_t row, int column) const;
    void ShowRowsFrom(std::size_t first);

    CWnd& m_dlg;
    ovalith::planning::PlanDocument& m_doc;
    const ovalith::planning::ReportTexts& m_texts;
    CListCtrl m_lstGroups;                   ///< the groups and the total row
    int m_nSelected = -1;                    ///< the selected group, -1 when none
    bool m_bSelecting = false;               ///< the list's notifications are not the user's
    std::array<std::string, 3> m_cellTexts;  ///< the list's last answers, in turn
    std::size_t m_nNextCellText = 0;         ///< the answer m_cellTexts fills next
};
