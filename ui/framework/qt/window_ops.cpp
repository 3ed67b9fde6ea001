// Per-window operations of the Qt backend: relations, focus, state, and the
// default handling of messages (texts, list contents, fonts, close requests).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <optional>
#include <string>

#include "ui/framework/backend.h"
#include "ui/framework/qt/handles.h"
#include "ui/framework/qt/list_view.h"

namespace afx_qt {
namespace {

HBRUSH__ g_defaultBrush;

std::string ComboItemBytes(const QComboBox* combo, int index) {
    return combo->itemData(index).toByteArray().toStdString();
}

std::string CurrentText(const HWND__* h) {
    if (h->kind == ControlKind::ComboBox && !h->isDialog) {
        const auto* combo = qobject_cast<const QComboBox*>(h->widget.data());
        if (combo == nullptr || combo->currentIndex() < 0) return {};
        return ComboItemBytes(combo, combo->currentIndex());
    }
    return h->text;
}

LRESULT SetText(HWND__* h, const char* text) {
    const std::string bytes = text == nullptr ? "" : text;
    QWidget* w = h->widget;
    if (h->isDialog) {
        h->text = bytes;
        w->setWindowTitle(ToQt(bytes));
        return TRUE;
    }
    switch (h->kind) {
        case ControlKind::ComboBox:
            return CB_ERR;  // a drop-down list has no text of its own
        case ControlKind::ListView:
            h->text = bytes;  // kept, never shown: the platform's list shows no text of its own
            return TRUE;
        case ControlKind::Edit: {
            h->text = bytes;
            {
                const QSignalBlocker block(w);
                auto* edit = static_cast<QLineEdit*>(w);
                edit->setText(ToQt(bytes));
                // As on the platform, a new text leaves the caret at its start.
                edit->setCursorPosition(0);
            }
            // Setting an edit's text always notifies, equal text included.
            Notify(h, EN_CHANGE);
            return TRUE;
        }
        case ControlKind::Button:
            h->text = bytes;
            static_cast<QPushButton*>(w)->setText(ToQt(bytes));
            return TRUE;
        case ControlKind::Static:
            h->text = bytes;
            if (auto* label = qobject_cast<QLabel*>(w);
                label != nullptr && label->pixmap().isNull()) {
                label->setText(LabelText(bytes, h->style));
            }
            if (h->parent != nullptr) RefreshAccessibleNames(h->parent);
            return TRUE;
    }
    return FALSE;
}

LRESULT ComboMessage(HWND__* h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* combo = qobject_cast<QComboBox*>(h->widget.data());
    if (combo == nullptr) return CB_ERR;
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (msg) {
        case CB_ADDSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            const QByteArray bytes(text != nullptr ? text : "");
            const int before = combo->currentIndex();
            combo->addItem(QString::fromUtf8(bytes), bytes);
            // Adding never selects: a list without a selection keeps none.
            if (before < 0) combo->setCurrentIndex(-1);
            return combo->count() - 1;
        }
        case CB_SETCURSEL:
            if (index < 0 || index >= combo->count()) {
                combo->setCurrentIndex(-1);
                return CB_ERR;
            }
            combo->setCurrentIndex(index);
            return index;
        case CB_GETCURSEL:
            return combo->currentIndex() < 0 ? CB_ERR : combo->currentIndex();
        case CB_GETCOUNT:
            return combo->count();
        case CB_RESETCONTENT:
            combo->clear();
            return 0;
        default:
            return 0;
    }
}

LRESULT SetSelection(HWND__* h, WPARAM wParam, LPARAM lParam) {
    auto* edit = qobject_cast<QLineEdit*>(h->widget.data());
    if (edit == nullptr) return 0;
    const int len = static_cast<int>(edit->text().size());
    const int start = static_cast<int>(static_cast<std::intptr_t>(wParam));
    int end = static_cast<int>(lParam);
    if (start == -1) {
        edit->deselect();
        return 0;
    }
    if (end < 0 || end > len) end = len;
    // The caret goes to `end`, which may lie before `start`: as on the
    // platform, a later deselection (start -1) leaves the caret there.
    const int from = std::clamp(start, 0, len);
    edit->setSelection(from, end - from);
    return 0;
}

LRESULT DialogDefault(HWND__* h, UINT msg, WPARAM wParam) {
    switch (msg) {
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_CLOSE) afx_backend::Send(h, WM_CLOSE, 0, 0);
            if ((wParam & 0xFFF0) == SC_MINIMIZE && h->widget) h->widget->showMinimized();
            return 0;
        case WM_CLOSE:
            afx_backend::Send(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            return 0;
        default:
            return 0;
    }
}

}  // namespace
}  // namespace afx_qt

namespace afx_backend {

using afx_qt::Lookup;

LRESULT DefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND__* h = Lookup(hWnd);
    if (h == nullptr || !h->widget) return 0;
    switch (msg) {
        case WM_SETTEXT:
            return afx_qt::SetText(h, reinterpret_cast<const char*>(lParam));
        case WM_SETFONT: {
            h->font = reinterpret_cast<HFONT>(wParam);
            h->widget->setFont(h->font != nullptr ? h->font->font : QFont());
            if (lParam != 0) h->widget->update();
            return 0;
        }
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(h->font);
        case EM_SETSEL:
            return afx_qt::SetSelection(h, wParam, lParam);
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(&afx_qt::g_defaultBrush);
        default:
            break;
    }
    if (msg >= CB_ADDSTRING && msg <= CB_SETCURSEL && h->kind == ControlKind::ComboBox &&
        !h->isDialog) {
        return afx_qt::ComboMessage(h, msg, wParam, lParam);
    }
    if (h->kind == ControlKind::ListView && !h->isDialog && msg >= 0x1000 && msg < 0x1100) {
        return afx_qt::ListMessage(h, msg, wParam, lParam);
    }
    if (h->isDialog) return afx_qt::DialogDefault(h, msg, wParam);
    return 0;
}

// Texts are bytes on both sides of this seam: the toolkit's own strings are
// made only inside the default handling.
LRESULT Send(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (Lookup(hWnd) == nullptr) return 0;
    LRESULT result = 0;
    if (Host().Dispatch(hWnd, msg, wParam, lParam, &result)) return result;
    return DefWindowProc(hWnd, msg, wParam, lParam);
}

std::string WindowText(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    return h == nullptr || !h->widget ? std::string() : afx_qt::CurrentText(h);
}

std::optional<std::string> ItemText(HWND hWnd, int index) {
    HWND__* h = Lookup(hWnd);
    const auto* combo = h == nullptr ? nullptr : qobject_cast<const QComboBox*>(h->widget.data());
    if (combo == nullptr || h->isDialog || index < 0 || index >= combo->count()) return {};
    return afx_qt::ComboItemBytes(combo, index);
}

HWND GetRelative(HWND hWnd, UINT cmd) {
    HWND__* h = Lookup(hWnd);
    if (h == nullptr) return nullptr;
    if (cmd == GW_CHILD) return h->children.empty() ? nullptr : h->children.front();
    if (cmd != GW_HWNDNEXT || h->isDialog || h->parent == nullptr) return nullptr;
    const auto& sib = h->parent->children;
    auto it = std::find(sib.begin(), sib.end(), h);
    if (it == sib.end() || ++it == sib.end()) return nullptr;
    return *it;
}

HWND GetDlgItem(HWND hDlg, int id) {
    HWND__* h = Lookup(hDlg);
    if (h == nullptr) return nullptr;
    for (HWND__* c : h->children) {
        if (c->id == id) return c;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    return (h == nullptr || h->isDialog) ? 0 : h->id;
}

HWND GetParent(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    return h == nullptr ? nullptr : h->parent;
}

void SetFocus(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    if (h != nullptr && h->widget && h->widget->isEnabled())
        h->widget->setFocus(Qt::OtherFocusReason);
}

HWND GetFocus() {
    QWidget* w = QApplication::focusWidget();
    return w == nullptr ? nullptr : afx_qt::FromWidget(w);
}

void FocusFirstTabStop(HWND hDlg) {
    HWND__* h = Lookup(hDlg);
    if (h == nullptr) return;
    for (HWND__* c : h->children) {
        if ((c->style & WS_TABSTOP) != 0 && c->widget && !c->widget->isHidden() &&
            c->widget->isEnabled()) {
            c->widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void EnableWindow(HWND hWnd, bool enable) {
    if (HWND__* h = Lookup(hWnd); h != nullptr && h->widget) h->widget->setEnabled(enable);
}

bool IsEnabled(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    return h != nullptr && h->widget && h->widget->isEnabled();
}

void ShowWindow(HWND hWnd, bool show) {
    if (HWND__* h = Lookup(hWnd); h != nullptr && h->widget) h->widget->setVisible(show);
}

bool IsVisible(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    return h != nullptr && h->widget && h->widget->isVisible();
}

bool IsIconic(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    return h != nullptr && h->widget && h->widget->isMinimized();
}

RECT ClientRect(HWND hWnd) {
    HWND__* h = Lookup(hWnd);
    RECT r;
    if (h != nullptr && h->widget) {
        r.right = h->widget->width();
        r.bottom = h->widget->height();
    }
    return r;
}

void Invalidate(HWND hWnd) {
    if (HWND__* h = Lookup(hWnd); h != nullptr && h->widget) h->widget->update();
}

}  // namespace afx_backend
