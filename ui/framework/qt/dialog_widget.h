// The Qt widget of a template dialog, and the filter that gives its controls
// their Win32 manners (digits-only fields, colours asked of the dialog).
#pragma once

#include <QDialog>
#include <QPoint>
#include <optional>

#include "ui/framework/qt/handles.h"

namespace afx_qt {

/// A template dialog: Enter issues the default button's command, Esc and
/// every close request issue IDCANCEL through the dialog's message map.
class DialogWidget : public QDialog {
public:
    /// A dialog window for handle `h`, owned by `owner` (may be null).
    DialogWidget(HWND__* h, QWidget* owner);
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    HWND__* m_h;
};

/// Pops up the dialog's system menu (the items appended to it, each with its shortcut
/// beside it) at `at` on the screen, by default at the dialog's top left; the chosen item's
/// command goes to the dialog as WM_SYSCOMMAND.
void ShowSystemMenu(HWND__* dialog, std::optional<QPoint> at = std::nullopt);

/// Installed on every control of a dialog.
class ControlFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace afx_qt
