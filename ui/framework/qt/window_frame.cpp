// The frame of a Qt backend window: moving and sizing, and the system menu
// the program may append items to (shown with Alt+Space, as the platform's).
#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <algorithm>

#include "ui/framework/backend.h"
#include "ui/framework/qt/dialog_widget.h"

namespace afx_qt {

void ShowSystemMenu(HWND__* dialog) {
    if (dialog == nullptr || !dialog->widget || dialog->systemMenu.items.empty()) return;
    QMenu menu(dialog->widget);
    for (const HMENU__::Item& item : dialog->systemMenu.items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(LabelText(item.text, 0));
        action->setData(item.id);
    }
    // An item is chosen by click, by key, or by an accessibility action (trigger).
    QAction* chosen = nullptr;
    QObject::connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* a) { chosen = a; });
    if (QAction* clicked = menu.exec(dialog->widget->mapToGlobal(QPoint(0, 0)))) chosen = clicked;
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
    return &h->systemMenu;
}

bool AppendMenuItem(HMENU menu, UINT flags, UINT id, const std::string& text) {
    if (menu == nullptr) return false;
    if ((flags & MF_SEPARATOR) != 0) {
        menu->items.push_back({0, {}});
    } else {
        menu->items.push_back({id, text});
    }
    return true;
}

}  // namespace afx_backend
