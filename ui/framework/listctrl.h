// CListCtrl: the wrapper of a report-style list view (rows of cells under
// column headings, one selected row). Changes of an item's state, from the
// user or from code, reach the parent as WM_NOTIFY LVN_ITEMCHANGED; every key
// pressed in it as LVN_KEYDOWN before the list moves its selection.
// An owner-data list (LVS_OWNERDATA) holds no texts: it has as many rows as
// SetItemCountEx says, and asks its parent for a cell's text with
// LVN_GETDISPINFO when it shows or is asked for that cell, so a list of any
// length costs only the rows on screen. Its rows are not inserted, set or
// deleted one by one; RedrawItems says which rows' texts changed. It tells a
// row's deselection as LVN_ITEMCHANGED of row -1 (all rows).
#pragma once

#include <string>
#include <vector>

#include "ui/framework/listview_defs.h"
#include "ui/framework/wnd.h"

/// A list view in report style with single selection.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    /// Inserts column `column` with `heading`, LVCFMT_ alignment and width in pixels
    /// (-1: a width that fits the heading); returns its index or -1.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1);
    /// Width of column `column` in pixels; 0 past the last column.
    int GetColumnWidth(int column) const;
    /// Heading of column `column` into `heading`; false past the last column.
    bool GetColumnHeading(int column, std::string& heading) const;
    /// Inserts a row at `item` (clamped to the end) with `text` in its first cell;
    /// returns its index or -1.
    int InsertItem(int item, LPCTSTR text);
    /// Sets the text of cell (`item`, `subItem`); FALSE when there is no such cell.
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    /// Text of cell (`item`, `subItem`); "" when there is no such cell.
    std::string GetItemText(int item, int subItem) const;
    /// Removes row `item`; FALSE when there is none.
    BOOL DeleteItem(int item);
    /// Removes every row.
    BOOL DeleteAllItems();
    /// Replaces every row by `rows`, each the texts of its cells from the first column (a
    /// cell not given reads ""), as DeleteAllItems and an InsertItem and SetItemText for
    /// each cell would, with no notification and one update of the view however many rows.
    /// FALSE, changing nothing, when a row has more cells than there are columns (one
    /// without columns) or there are more rows than an int counts.
    BOOL SetAllItems(std::vector<std::vector<std::string>> rows);
    /// An owner-data list's number of rows; rows kept keep their selection, none is notified.
    /// LVSICF_NOSCROLL: the list is not scrolled to its focused row.
    BOOL SetItemCountEx(int count, DWORD flags = LVSICF_NOINVALIDATEALL);
    /// The texts of rows `first` to `last` changed: they are asked for again when shown.
    BOOL RedrawItems(int first, int last);
    /// Number of rows.
    int GetItemCount() const;
    /// The first row after `start` (-1: from the top) with the LVNI_ `flags`, or -1.
    int GetNextItem(int start, UINT flags) const;
    /// Sets the LVIS_ bits of `mask` in row `item` to those of `state`.
    BOOL SetItemState(int item, UINT state, UINT mask);
    /// The LVIS_ bits of `mask` that row `item` has.
    UINT GetItemState(int item, UINT mask) const;
    /// The selected row, or -1.
    int GetSelectionMark() const;
    /// Selects and focuses row `item` (-1: none); returns the previous mark.
    int SetSelectionMark(int item);
    /// Scrolls so that row `item` is shown.
    BOOL EnsureVisible(int item, BOOL partialOK);
    /// Index of the first row shown.
    int GetTopIndex() const;
};
