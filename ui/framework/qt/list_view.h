// The Qt backend's list view: a tree view without branches over a table
// model that holds the rows as bytes, so that filling it costs one vector
// append per row. Only files in this folder include it.
#pragma once

#include <QWidget>

#include "ui/framework/qt/handles.h"

class QKeyEvent;

namespace afx_qt {

/// The view of list-view control `h` (LVS_REPORT, single selection), child of `parent`.
QWidget* MakeListView(HWND__* h, QWidget* parent);
/// Default handling of an LVM_ message sent to list view `h`.
LRESULT ListMessage(HWND__* h, UINT msg, WPARAM wParam, LPARAM lParam);
/// Tells the list's parent about a key pressed in it (LVN_KEYDOWN).
void ListKeyPressed(HWND__* h, const QKeyEvent* key);

}  // namespace afx_qt
