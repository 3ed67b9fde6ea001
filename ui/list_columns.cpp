/*
 * Appends table-described columns to a list, scaling template widths to pixels.
 */
#include "ui/list_columns.h"

#include "settings/language.h"
#include "ui/framework/listctrl.h"

namespace ovalith::ui {

void InsertListColumns(CListCtrl& list, std::span<const ListColumn> columns, int clientCx,
                       int templateCx) {
    int index = 0;
    for (const ListColumn& c : columns) {
        // Adding templateCx / 2 rounds to nearest: 50 * 455 / 300 gives 76, not 75.
        const int width = c.width > 0 ? (c.width * clientCx + templateCx / 2) / templateCx : -1;
        list.InsertColumn(index++, ovalith::Translate(c.key).c_str(), c.format, width);
    }
}

}  // namespace ovalith::ui
