// The frame of a Qt backend window: moving and sizing, and the system menu
// the program may append items to (shown with Alt+Space, as the platform's, and
// with a right-click on the dialog, since a window manager keeps Alt+Space and
// the title bar's menu for its own), each item with the shortcut it was given.
#include <QAction>
#include <QFontMetrics>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <algorithm>

#include "ui/framework/backend.h"
#include "ui/framework/qt/dialog_widget.h"

namespace afx_qt {

void ShowSystemMenu(HWND__* dialog, std::optional<QPoint> at) {
    if (dialog == nullptr || !dialog->widget || dialog->systemMenu.items.empty()) return;
    QMenu menu(dialog->widget);
    for (const HMENU__::Item& item : dialog->systemMenu.items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(LabelText(item.text, 0));
        action->setData(item.id);
        if (!item.shortcut.empty()) {
            // Shown beside the item; the dialog's own shortcut takes the keys (AppendMenuItem).
            action->setShortcut(QKeySequence(ToQt(item.shortcut), QKeySequence::PortableText));
            action->setShortcutVisibleInContextMenu(true);
        }
    }
    // An item is chosen by click, by key, or by an accessibility action (trigger).
    QAction* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* a) { chosen = a; });
    const QPoint where = at ? *at : dialog->widget->mapToGlobal(QPoint(0, 0));
    if (QAction* clicked = menu.exec(where)) chosen = clicked;
    if (chosen != nullptr && Lookup(dialog) != nullptr) {
        afx_backend::Send(dialog, WM_SYSCOMMAND, chosen->data().toUInt(), 0);
    }
}

}  // namespace afx_qt

namespace afx_backend {

using afx_qt::Lookup;

void MoveWindow(HWND hWnd, const RECT& rect, bool repaint) {
    HWND__* h = Lookup(hWnd);
    if (h == nullptr || !h->widget) return;
    QWidget* w = h->widget;
    const int cx = std::max(0, static_cast<int>(rect.right - rect.left));
    const int cy = std::max(0, static_cast<int>(rect.bottom - rect.top));
    if (!h->isDialog) {
        // As when built from the template: a combo box's height is that of its
        // drop-down part, the closed box keeps its own; a label keeps a line.
        int height = cy;
        if (h->kind == ControlKind::ComboBox) height = w->sizeHint().height();
        if (h->kind == ControlKind::Static) height = std::max(cy, QFontMetrics(w->font()).height());
        w->setGeometry(rect.left, rect.top, cx, height);
        if (repaint) w->update();
        return;
    }
    const QSize before = w->size();
    w->resize(std::max(cx, w->minimumWidth()), std::max(cy, w->minimumHeight()));
    // A hidden window hears of its new size only when shown; the platform
    // tells at once, and so does this.
    if (!w->isVisible() && w->size() != before) {
        Send(h, WM_SIZE, SIZE_RESTORED,
             MAKELPARAM(static_cast<WORD>(w->width()), static_cast<WORD>(w->height())));
    }
}

HMENU SystemMenu(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    if (h == nullptr || !h->isDialog || (h->style & WS_SYSMENU) == 0) return nullptr;
    h->systemMenu.window = h;
    return &h->systemMenu;
}

bool AppendMenuItem(HMENU menu, UINT flags, UINT id, const std::string& text) {
    if (menu == nullptr) return false;
    if ((flags & MF_SEPARATOR) != 0) {
        menu->items.push_back({0, {}, {}});
        return true;
    }
    // "Label\tCtrl+P": the keys after the tab are the item's shortcut, taken by the dialog
    // while it is the active window.
    const std::size_t tab = text.find('\t');
    if (tab == std::string::npos) {
        menu->items.push_back({id, text, {}});
        return true;
    }
    const std::string keys = text.substr(tab + 1);
    const QKeySequence sequence(afx_qt::ToQt(keys), QKeySequence::PortableText);
    HWND__* dialog = menu->window;
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown || dialog == nullptr ||
        !dialog->widget)
        return false;
    auto* shortcut = new QShortcut(sequence, dialog->widget);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, shortcut, [dialog, id] {
        if (Lookup(dialog) != nullptr) Send(dialog, WM_SYSCOMMAND, id, 0);
    });
    menu->items.push_back({id, text.substr(0, tab), keys});
    return true;
}

}  // namespace afx_backend
