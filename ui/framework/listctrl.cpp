/*
 * Translates list operations into list-view messages sent to the control, which holds all the
 * state; nothing is cached here. Reading texts and replacing all rows go through afx_backend
 * instead, since they pass std::string values rather than caller-sized buffers. The selection mark
 * is built on GetNextItem and SetItemState, so it shows the list's actual selection.
 */
#include "ui/framework/listctrl.h"

#include <limits>
#include <optional>
#include <utility>

#include "ui/framework/backend.h"
#include "ui/framework/send.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// The list view's messages take writable text pointers; the framework never
// lets them write through.
LPSTR Text(LPCTSTR text) { return const_cast<LPSTR>(text == nullptr ? "" : text); }

}  // namespace

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width) {
    LVCOLUMN col{};
    // A negative width leaves LVCF_WIDTH out of the mask, so the value in cx is not used.
    col.mask = LVCF_FMT | LVCF_TEXT | LVCF_SUBITEM | (width >= 0 ? LVCF_WIDTH : 0u);
    col.fmt = format;
    col.cx = width;
    col.pszText = Text(heading);
    col.iSubItem = column;
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&col)));
}

int CListCtrl::GetColumnWidth(int column) const {
    return static_cast<int>(const_cast<CListCtrl*>(this)->SendMessage(
        LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
}

bool CListCtrl::GetColumnHeading(int column, std::string& heading) const {
    // `heading` is left untouched when there is no such column.
    std::optional<std::string> text = afx_backend::ListColumnText(m_hWnd, column);
    if (!text) return false;
    heading = std::move(*text);
    return true;
}

int CListCtrl::InsertItem(int item, LPCTSTR text) {
    LVITEM it{};
    it.mask = LVIF_TEXT;
    it.iItem = item;
    it.pszText = Text(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, LPCTSTR text) {
    LVITEM it{};
    // The row travels in wParam, so only the column and the text are filled in.
    it.iSubItem = subItem;
    it.pszText = Text(text);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    // A missing cell and an empty one both read "", so callers can't tell them apart by this
    // result.
    return afx_backend::ListItemText(m_hWnd, item, subItem).value_or(std::string());
}

BOOL CListCtrl::DeleteItem(int item) {
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(item), 0));
}

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

BOOL CListCtrl::SetAllItems(std::vector<std::vector<std::string>> rows) {
    // Rows are numbered with int throughout this class, so a larger count could not be addressed.
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return FALSE;
    return afx_backend::ListSetAllItems(m_hWnd, std::move(rows)) ? TRUE : FALSE;
}

BOOL CListCtrl::SetItemCountEx(int count, DWORD flags) {
    if (count < 0) return FALSE;
    SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(count), static_cast<LPARAM>(flags));
    // Success is judged by reading the count back, not by the message's own result.
    return GetItemCount() == count ? TRUE : FALSE;
}

BOOL CListCtrl::RedrawItems(int first, int last) {
    return static_cast<BOOL>(
        SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), static_cast<LPARAM>(last)));
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(AfxSendMessage(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
    // The flags go in the low word of lParam. A start of -1 is passed on as is and makes the
    // search include row 0.
    return static_cast<int>(AfxSendMessage(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(start),
                                           MAKELPARAM(static_cast<WORD>(flags), 0)));
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    LVITEM it{};
    // Only bits in `mask` change: state 0 with mask LVIS_SELECTED deselects the row and leaves its
    // focus alone.
    it.state = state;
    it.stateMask = mask;
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&it)));
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    return static_cast<UINT>(AfxSendMessage(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(item),
                                            static_cast<LPARAM>(mask)));
}

// Looks for the selected row itself rather than sending LVM_GETSELECTIONMARK, so the result is -1
// once nothing is selected.
int CListCtrl::GetSelectionMark() const { return GetNextItem(-1, LVNI_SELECTED); }

int CListCtrl::SetSelectionMark(int item) {
    // Must be read before the change, or the new row would be returned as the previous one.
    const int previous = GetSelectionMark();
    if (item < 0) {
        // Only the selection is cleared and the focus stays. With nothing selected no message is
        // sent, which also keeps -1 from being passed as a row.
        if (previous >= 0) SetItemState(previous, 0, LVIS_SELECTED);
    } else {
        // The former row is not deselected here; this relies on the list being single-selection
        // (LVS_SINGLESEL), where selecting one row drops the other.
        SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    return previous;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL partialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(item), partialOK));
}

int CListCtrl::GetTopIndex() const {
    return static_cast<int>(AfxSendMessage(m_hWnd, LVM_GETTOPINDEX, 0, 0));
}
