/*
 * Shows the groups of a plan in a list control that stores no texts, with one more row under them
 * for the totals. One ordered table of cells gives both the headings and the answer for a column,
 * so the two stay in step. The control is told a row count and asks back for cell texts, which are
 * read from the document at that moment; so a command changes the document first and then resizes
 * or redraws rows. Commands return the row to select and leave the selected index alone until the
 * caller selects.
 */
#include "ui/planner_group_list.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/selection_rules.h"
#include "core/site_units.h"
#include "planning/group/group_columns.h"
#include "planning/group/stream_text.h"
#include "settings/language.h"
#include "ui/framework/dataexchange.h"
#include "ui/framework/wnd.h"
#include "ui/list_columns.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace pl = ovalith::planning;

namespace {

// What the main stream is, in the words of the lists: the table inputs that give its figure,
// or the measured bitrate; then the extra streams recorded beside it.
std::string StreamSummary(const pl::CameraGroup& g) {
    // The order of the parts is fixed: main stream, extra stream, audio. A rate of 0 adds no part,
    // so a group without extras reads as its main stream alone.
    pl::StreamWording words;
    words.listTexts = true;
    words.measured = ovalith::Translate("Planner.measured");
    words.measuredRate = true;
    std::string text = pl::MainStreamText(g, words);
    if (g.subKbps > 0) text += " + " + std::to_string(g.subKbps) + " kbit/s";
    if (g.audioKbps > 0) text += " + " + std::to_string(g.audioKbps) + " kbit/s";
    return text;
}

}  // namespace

namespace planner {

// Built on the first call and kept, so the reference stays valid. A cell's position in this vector
// is also the control's column number: InsertColumns inserts in this order and CellText indexes by
// it.
const std::vector<GroupListCell>& GroupListCells() {
    static const std::vector<GroupListCell> cells = [] {
        // The list's own cells and their places; the column table places the others.
        struct Own {
            GroupListCell cell;
            int place;
        };
        // The places share one scale with those of the column table: a table column at place 5
        // lands after the total at 4 and before the storage at 8.
        const Own own[] = {
            {{GroupListCell::Stream, {}, {"Planner.Stream", LVCFMT_LEFT, 150}}, 2},
            {{GroupListCell::PerCamera, {}, {"Planner.Per camera kbit/s", LVCFMT_RIGHT, 0}}, 3},
            {{GroupListCell::Total, {}, {"Planner.Total kbit/s", LVCFMT_RIGHT, 0}}, 4},
            {{GroupListCell::Storage, {}, {"Planner.Storage GB", LVCFMT_RIGHT, 0}}, 8},
        };
        std::vector<std::pair<int, GroupListCell>> placed;
        for (const Own& o : own) placed.emplace_back(o.place, o.cell);
        for (const pl::GroupColumn& c : pl::kGroupColumns) {
            // A table column without a heading is not listed.
            if (c.list.heading.empty()) continue;
            const int format = c.kind == pl::ColumnKind::Label ? LVCFMT_LEFT : LVCFMT_RIGHT;
            placed.emplace_back(
                c.list.place,
                GroupListCell{
                    GroupListCell::Column, c.field, {c.list.heading.data(), format, c.list.width}});
        }
        // Compares places alone. The sort is stable, so at equal places the list's own cells, put
        // in first, come before the table's, and table columns keep the table's order.
        std::stable_sort(placed.begin(), placed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<GroupListCell> list;
        for (const auto& p : placed) list.push_back(p.second);
        return list;
    }();
    return cells;
}

}  // namespace planner

// Keeps references, so the window, the document and the texts must outlive the list.
CPlannerGroupList::CPlannerGroupList(CWnd& dlg, pl::PlanDocument& doc, const pl::ReportTexts& texts)
    : m_dlg(dlg), m_doc(doc), m_texts(texts) {}

void CPlannerGroupList::Bind(CDataExchange* pDX) { DDX_Control(pDX, IDC_PL_GROUPS, m_lstGroups); }

void CPlannerGroupList::InsertColumns(int clientCx) {
    std::vector<ovalith::ui::ListColumn> columns;
    for (const planner::GroupListCell& cell : planner::GroupListCells())
        columns.push_back(cell.column);
    ovalith::ui::InsertListColumns(m_lstGroups, columns, clientCx, PlannerDialogTemplate().cx);
}

// With 3 groups the control gets 4 items and rows 0 to 3 are redrawn, row 3 being the total. The
// selected index is not touched, so after a replaced document the caller has to select anew.
void CPlannerGroupList::ShowAll() {
    m_bSelecting = true;
    // The list asks for the texts of the rows it shows: a plan of any size opens at the cost
    // of one screen of rows.
    const std::size_t count = m_doc.size();
    // The flags keep the control from repainting everything and from scrolling, which is why the
    // rows are redrawn explicitly afterwards.
    m_lstGroups.SetItemCountEx(static_cast<int>(count + 1),
                               LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    m_lstGroups.RedrawItems(0, static_cast<int>(count));
    m_bSelecting = false;
}

// Row numbers below the document's size are groups, the size itself is the total row, and anything
// beyond gives an empty text. That last case matters when the control still counts a row that the
// document has already lost.
std::string CPlannerGroupList::CellText(std::size_t row, int column) const {
    using Cell = planner::GroupListCell;
    const std::vector<Cell>& cells = planner::GroupListCells();
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size()) return {};
    const Cell& cell = cells[static_cast<std::size_t>(column)];
    if (row == m_doc.size()) {
        // The total row: the label's cell names it; the cameras and the figures are summed.
        const pl::PlanTotals& totals = m_doc.totals();
        // A rate per camera or a stream description has no sum over groups, so those cells stay
        // empty.
        switch (cell.kind) {
            case Cell::Column:
                if (pl::ColumnOf(cell.field).kind == pl::ColumnKind::Label)
                    return m_texts.Text("Report.Total");
                if (cell.field == pl::Field::Cameras) return std::to_string(totals.cameras);
                return {};
            case Cell::Total:
                return ovalith::site::DecimalText(totals.exact.totalKbps);
            case Cell::Storage:
                return ovalith::site::DecimalText(totals.storageGb);
            default:
                return {};
        }
    }
    if (row > m_doc.size()) return {};
    const pl::DocumentGroup group = m_doc.group(row);
    const pl::CameraGroup& g = group.inputs;
    switch (cell.kind) {
        case Cell::Column: {
            const pl::GroupColumn& c = pl::ColumnOf(cell.field);
            if (c.kind == pl::ColumnKind::Label) return group.name;
            return pl::ColumnValueOf(c, c.load(g));
        }
        case Cell::Stream:
            return StreamSummary(g);
        // Only the figure cells make the group's figures: the list asks cell by cell.
        case Cell::PerCamera:
            return std::to_string(group.Figures().perCameraKbps);
        case Cell::Total:
            return std::to_string(group.Figures().totalKbps);
        case Cell::Storage:
            return ovalith::site::DecimalText(group.Figures().storageGB);
    }
    return {};
}

// The control receives a pointer, not a copy, so the text must live on after this call; a local
// string would leave it dangling.
void CPlannerGroupList::OnCellText(NMHDR* header, LRESULT* result) {
    *result = 0;
    LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(header)->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.iItem < 0) return;
    // The list reads the text where it is pointed to, before it asks twice more.
    std::string& text = m_cellTexts[m_nNextCellText];
    // The slots are used 0, 1, 2, 0: a text survives the next two answers and is overwritten by
    // the third.
    m_nNextCellText = (m_nNextCellText + 1) % m_cellTexts.size();
    text = CellText(static_cast<std::size_t>(item.iItem), item.iSubItem);
    item.pszText = text.data();
}

void CPlannerGroupList::ShowRow(std::size_t index) {
    m_lstGroups.RedrawItems(static_cast<int>(index), static_cast<int>(index));
}

void CPlannerGroupList::ShowTotalRow() { ShowRow(m_doc.size()); }

// Call it after the document changed, since the count comes from there. Inserting at row 2 of 5
// groups makes the size 6: the control gets 7 items and rows 2 to 6 are redrawn.
void CPlannerGroupList::ShowRowsFrom(std::size_t first) {
    // A row came or went: the rows from `first` on, the total row among them, moved.
    const auto last = static_cast<int>(m_doc.size());
    m_lstGroups.SetItemCountEx(last + 1, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    m_lstGroups.RedrawItems(static_cast<int>(first), last);
}

// In an empty document each index of 0 or more ends as -1, because the clamp gives 0 - 1. The flag
// is up around the control calls so that OnItemChanged ignores what they set off.
void CPlannerGroupList::Select(int index) {
    const int count = static_cast<int>(m_doc.size());
    if (index >= count) index = count - 1;
    m_nSelected = index;
    m_bSelecting = true;
    m_lstGroups.SetSelectionMark(index);
    if (index >= 0) m_lstGroups.EnsureVisible(index, FALSE);
    m_bSelecting = false;
}

// Depends on both the selection and the number of groups, so it has to run after either changes.
// With 3 groups and row 2 selected, 2 + 1 < 3 fails and moving down is disabled.
void CPlannerGroupList::EnableButtons() {
    const bool any = m_nSelected >= 0;
    const int count = static_cast<int>(m_doc.size());
    m_dlg.GetDlgItem(IDC_PL_DUPLICATE)->EnableWindow(any);
    m_dlg.GetDlgItem(IDC_PL_REMOVE)->EnableWindow(any);
    m_dlg.GetDlgItem(IDC_PL_MOVE_UP)->EnableWindow(any && m_nSelected > 0);
    m_dlg.GetDlgItem(IDC_PL_MOVE_DOWN)->EnableWindow(any && m_nSelected + 1 < count);
}

// Counts a row gaining the selection and ignores one losing it, so a click from one row to another
// is taken once.
bool CPlannerGroupList::OnItemChanged(const NMHDR* header) {
    if (m_bSelecting) return false;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uChanged & LVIF_STATE) == 0 || (change->uNewState & LVIS_SELECTED) == 0)
        return false;
    // The total row is not a group: selecting it selects none.
    m_nSelected = change->iItem < static_cast<int>(m_doc.size()) ? change->iItem : -1;
    return true;
}

std::optional<std::size_t> CPlannerGroupList::Add() {
    // A new group holds the calculator's start-up values, after the selected group.
    pl::DocumentGroup group;
    if (m_doc.ReadForm(pl::PlanDocument::NewForm(), group)) return std::nullopt;
    // With row 1 selected the new group takes row 2; with none selected among 4 groups it takes
    // row 4, where the total row stood.
    const std::size_t at =
        m_nSelected < 0 ? m_doc.size() : static_cast<std::size_t>(m_nSelected) + 1;
    if (!m_doc.Insert(at, group)) return std::nullopt;  // a read form always fits
    ShowRowsFrom(at);
    return at;
}

std::optional<std::size_t> CPlannerGroupList::Duplicate() {
    if (m_nSelected < 0) return std::nullopt;
    const auto at = static_cast<std::size_t>(m_nSelected) + 1;
    m_doc.Duplicate(at - 1);
    ShowRowsFrom(at);
    return at;
}

// The returned row is the one just removed, now held by the group that followed. After removing
// the last of 3 groups it is 2 while 2 groups remain, and Select brings it down to 1.
std::optional<int> CPlannerGroupList::Remove() {
    if (m_nSelected < 0) return std::nullopt;
    const int at = m_nSelected;
    m_doc.Remove(static_cast<std::size_t>(at));
    ShowRowsFrom(static_cast<std::size_t>(at));
    return at;
}

// The upper check keeps a group from moving onto the total row. Redrawing the two end rows covers
// a move by one place, where the two groups swap; the totals are not redrawn here.
std::optional<int> CPlannerGroupList::Move(int by) {
    const int to = m_nSelected + by;
    if (m_nSelected < 0 || to < 0 || to >= static_cast<int>(m_doc.size())) return std::nullopt;
    m_doc.Move(static_cast<std::size_t>(m_nSelected), static_cast<std::size_t>(to));
    ShowRow(static_cast<std::size_t>(m_nSelected));
    ShowRow(static_cast<std::size_t>(to));
    return to;
}
