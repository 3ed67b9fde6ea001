// The columns of a list control, as a table: heading, alignment and width.
#pragma once

#include <span>

class CListCtrl;

namespace ovalith::ui {

/// One column of a list: heading key, alignment (LVCFMT_), width in the template's dialog
/// units (0: the heading's width).
struct ListColumn {
    const char* key;
    int format;
    int width;
};

/// Appends `columns` to `list`, their headings translated; widths are scaled from the
/// template's width `templateCx` (dialog units) to the window's client width `clientCx`
/// (pixels).
void InsertListColumns(CListCtrl& list, std::span<const ListColumn> columns, int clientCx,
                       int templateCx);

}  // namespace ovalith::ui
