#include "ui/framework/qt/dialog_widget.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "ui/framework/backend.h"
#include "ui/framework/qt/list_view.h"

namespace afx_qt {

namespace {

LPARAM AsParam(HWND h) { return reinterpret_cast<LPARAM>(h); }

UINT CtlColorMessage(const HWND__* c) {
    switch (c->kind) {
        case ControlKind::Edit:
            return (c->widget && c->widget->isEnabled()) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
        case ControlKind::Button:
            return WM_CTLCOLORBTN;
        case ControlKind::ComboBox:
            return WM_CTLCOLORLISTBOX;
        case ControlKind::Static:
        case ControlKind::ListView:
            break;
    }
    return WM_CTLCOLORSTATIC;
}

COLORREF ToColorRef(const QColor& c) {
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()),
               static_cast<BYTE>(c.blue()));
}

// Asks the dialog for the control's colours as it paints, the way the
// dialog manager does, and applies a text colour the handler chose.
void AskColours(HWND__* control) {
    // A list view paints itself; the platform's asks its parent for no colours.
    if (control->parent == nullptr || !control->widget || control->kind == ControlKind::ListView)
        return;
    QWidget* w = control->widget;
    HDC__ dc;
    dc.textColor = w->palette().color(QPalette::WindowText);
    afx_backend::Send(control->parent, CtlColorMessage(control), reinterpret_cast<WPARAM>(&dc),
                      AsParam(control));
    if (!dc.textColorSet) return;
    QPalette pal = w->palette();
    if (ToColorRef(pal.color(QPalette::WindowText)) == ToColorRef(dc.textColor) &&
        ToColorRef(pal.color(QPalette::Text)) == ToColorRef(dc.textColor)) {
        return;
    }
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::WindowText, dc.textColor);
        pal.setColor(group, QPalette::Text, dc.textColor);
        pal.setColor(group, QPalette::ButtonText, dc.textColor);
    }
    w->setPalette(pal);
}

bool RefusedByNumberField(const HWND__* control, const QKeyEvent* key) {
    if (control->kind != ControlKind::Edit || (control->style & ES_NUMBER) == 0) return false;
    const QString text = key->text();
    if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    for (QChar c : text) {
        if (c.isPrint() && !(c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
    }
    return false;
}

HWND__* DefaultButton(const HWND__* dialog) {
    for (HWND__* c : dialog->children) {
        if (c->kind == ControlKind::Button && (c->style & 0x0F) == BS_DEFPUSHBUTTON) return c;
    }
    return nullptr;
}

}  // namespace

DialogWidget::DialogWidget(HWND__* h, QWidget* owner) : QDialog(owner), m_h(h) {}

void DialogWidget::reject() {
    afx_backend::Send(m_h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Space && event->modifiers() == Qt::AltModifier) {
        ShowSystemMenu(m_h);  // Alt+Space, the keyboard's way to the system menu
        return;
    }
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Escape) {
            reject();
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The default button answers Enter even when hidden, as in the
            // platform's dialog manager; without one Enter means IDOK.
            HWND__* def = DefaultButton(m_h);
            if (def == nullptr) {
                afx_backend::Send(m_h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            } else if (def->widget && def->widget->isEnabled()) {
                afx_backend::Send(m_h, WM_COMMAND,
                                  MAKEWPARAM(static_cast<WORD>(def->id), BN_CLICKED), AsParam(def));
            }
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A right-click (or the menu key) anywhere a control has no menu of its own opens the
    // system menu's items where they are found on a desktop: a window manager keeps
    // Alt+Space and the title bar's menu for itself.
    if (m_h->systemMenu.items.empty()) {
        event->ignore();
        return;
    }
    event->accept();
    ShowSystemMenu(m_h, event->globalPos());
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // A close request is a system command; its default handling ends in IDCANCEL.
    event->ignore();
    afx_backend::Send(m_h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize size = event->size();
    const UINT kind = isMinimized()   ? SIZE_MINIMIZED
                      : isMaximized() ? SIZE_MAXIMIZED
                                      : SIZE_RESTORED;
    afx_backend::Send(
        m_h, WM_SIZE, kind,
        MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
}

void DialogWidget::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    m_h->painting = true;
    afx_backend::Send(m_h, WM_PAINT, 0, 0);
    m_h->painting = false;
}

bool ControlFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    HWND__* control = widget != nullptr ? FromWidget(widget) : nullptr;
    if (control == nullptr) return false;
    if (event->type() == QEvent::Paint) {
        AskColours(control);
    } else if (event->type() == QEvent::ContextMenu) {
        // A field keeps its own menu (cut, copy, paste); a list, a button or a label has
        // none, and a list would swallow the request: the dialog's menu opens there.
        if (control->kind == ControlKind::Edit || control->kind == ControlKind::ListView ||
            control->parent == nullptr || !control->parent->isDialog ||
            control->parent->systemMenu.items.empty())
            return false;
        ShowSystemMenu(control->parent, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Space is the window's whatever control has the focus: a list would take the
        // space as its own (a combo box opens its drop-down) before the dialog heard it.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::AltModifier &&
            control->parent != nullptr && control->parent->isDialog) {
            ShowSystemMenu(control->parent);
            return true;
        }
        if (control->kind == ControlKind::ListView) ListKeyPressed(control, key);
        return RefusedByNumberField(control, key);
    }
    return false;
}

}  // namespace afx_qt
