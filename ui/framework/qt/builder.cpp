// Turns a dialog template into Qt widgets: dialog units to pixels from the
// template font, styles, tab order, notifications and accessible names.
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ui/framework/backend.h"
#include "ui/framework/qt/dialog_widget.h"
#include "ui/framework/qt/list_view.h"

namespace afx_qt {

namespace {

int MulDiv(int a, int b, int c) { return (a * b + c / 2) / c; }

// Dialog base units of a font: the average width of the Latin letters and
// the line height, the platform's definition.
struct BaseUnits {
    int x = 6;
    int y = 13;
};

bool IsSongFace(const QString& face) {
    return face == QString::fromUtf8("宋体") ||
           face.compare(QStringLiteral("SimSun"), Qt::CaseInsensitive) == 0;
}

BaseUnits UnitsOf(const QFont& font) {
    if (IsSongFace(font.family())) {
        // The Song face has half-width Latin letters and a cell one em high.
        // Its installed substitutes are wider and taller, so the face's own
        // metrics are used to keep the template's proportions.
        const int em = std::max(2, QFontInfo(font).pixelSize());
        return BaseUnits{em / 2, em};
    }
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    BaseUnits u;
    u.x = std::max(1, (letters / 26 + 1) / 2);
    u.y = std::max(1, fm.height());
    return u;
}

QFont TemplateFont(const DialogTemplate& t) {
    QFont font(ToQt(t.faceName));
    font.setPointSize(t.pointSize > 0 ? t.pointSize : 9);
    if (t.weight > 0) font.setWeight(static_cast<QFont::Weight>(t.weight));
    font.setItalic(t.italic);
    return font;
}

QRect PixelRect(const ControlTemplate& c, BaseUnits u) {
    return QRect(MulDiv(c.x, u.x, 4), MulDiv(c.y, u.y, 8), MulDiv(c.cx, u.x, 4),
                 MulDiv(c.cy, u.y, 8));
}

QWidget* MakeStatic(const ControlTemplate& c, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if ((c.style & 0x1F) == SS_ICON) {
        if (HICON icon = afx_backend::LoadIcon(c.imageId)) {
            label->setPixmap(icon->icon.pixmap(32, 32));
        }
        return label;
    }
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(LabelText(c.text, c.style));
    return label;
}

QWidget* MakeEdit(HWND__* h, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame((h->style & WS_BORDER) != 0);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [h](const QString& text) {
        if (Lookup(h) == nullptr) return;
        h->text = text.toUtf8().toStdString();
        Notify(h, EN_CHANGE);
    });
    return edit;
}

QWidget* MakeCombo(HWND__* h, QWidget* parent, const QRect& rect) {
    auto* combo = new QComboBox(parent);
    const int closed = combo->sizeHint().height();
    const int rowHeight = std::max(1, QFontMetrics(combo->font()).height() + 2);
    combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / rowHeight));
    // Only a choice by the user raises the change notification.
    QObject::connect(combo, &QComboBox::activated, combo, [h](int) {
        if (Lookup(h) != nullptr) Notify(h, CBN_SELCHANGE);
    });
    return combo;
}

QWidget* MakeButton(const ControlTemplate& c, HWND__* h, QWidget* parent) {
    auto* button = new QPushButton(ToQt(c.text), parent);
    // Enter is routed by the dialog itself, so Qt's own default logic stays off.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [h] {
        if (Lookup(h) != nullptr) Notify(h, BN_CLICKED);
    });
    return button;
}

void ApplyStyles(HWND__* h, const ControlTemplate& c, QWidget* w, const QRect& rect) {
    if (c.kind == ControlKind::ComboBox) {
        w->setGeometry(rect.x(), rect.y(), rect.width(), w->sizeHint().height());
    } else if (c.kind == ControlKind::Static && (c.style & 0x1F) == SS_ICON) {
        w->setGeometry(rect.x(), rect.y(), 32, 32);
    } else if (c.kind == ControlKind::Static) {
        // A label keeps at least one line of its font, which may be taller
        // than the template face; it grows downwards.
        w->setGeometry(rect.x(), rect.y(), rect.width(),
                       std::max(rect.height(), QFontMetrics(w->font()).height()));
    } else {
        w->setGeometry(rect);
    }
    w->setFocusPolicy((c.style & WS_TABSTOP) != 0 ? Qt::StrongFocus : Qt::NoFocus);
    if ((c.style & WS_DISABLED) != 0) w->setEnabled(false);
    if ((c.style & WS_VISIBLE) == 0) w->setHidden(true);
    h->widget = w;
}

HWND__* MakeControl(const ControlTemplate& c, HWND__* dialog, BaseUnits u, QObject* filter) {
    auto* h = new HWND__;
    h->kind = c.kind;
    h->id = c.id;
    h->style = c.style;
    h->parent = dialog;
    h->text = c.text != nullptr ? c.text : "";
    QWidget* parent = dialog->widget;
    const QRect rect = PixelRect(c, u);
    QWidget* w = nullptr;
    switch (c.kind) {
        case ControlKind::Static:
            w = MakeStatic(c, parent);
            break;
        case ControlKind::Edit:
            w = MakeEdit(h, parent);
            break;
        case ControlKind::ComboBox:
            w = MakeCombo(h, parent, rect);
            break;
        case ControlKind::Button:
            w = MakeButton(c, h, parent);
            break;
        case ControlKind::ListView:
            w = MakeListView(h, parent);
            break;
    }
    if (c.kind == ControlKind::Edit) static_cast<QLineEdit*>(w)->setText(ToQt(h->text));
    if (c.kind == ControlKind::ComboBox || c.kind == ControlKind::ListView) h->text.clear();
    ApplyStyles(h, c, w, rect);
    w->installEventFilter(filter);
    Register(h);
    return h;
}

}  // namespace

QString LabelText(const std::string& bytes, DWORD style) {
    const QString raw = ToQt(bytes);
    if ((style & SS_NOPREFIX) != 0) return raw;
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('&') && i + 1 < raw.size()) ++i;
        out += raw[i];
    }
    return out;
}

void RefreshAccessibleNames(HWND__* dialog) {
    // A control is announced by the static label just before it in template
    // order, the rule screen readers apply to dialogs. The label also becomes
    // its buddy: AT-SPI names a list by its current entry and conveys the
    // label only through the labelled-by relation that a buddy gives.
    const auto& kids = dialog->children;
    for (std::size_t i = 1; i < kids.size(); ++i) {
        HWND__* label = kids[i - 1];
        HWND__* control = kids[i];
        if (control->kind == ControlKind::Static || !control->widget) continue;
        const bool isLabel = label->kind == ControlKind::Static && (label->style & 0x1F) != SS_ICON;
        control->widget->setAccessibleName(isLabel ? LabelText(label->text, label->style)
                                                   : QString());
        if (auto* text = qobject_cast<QLabel*>(label->widget.data()); text != nullptr && isLabel) {
            text->setBuddy(control->widget);
        }
    }
}

void Notify(HWND__* control, UINT code) {
    if (control->parent == nullptr) return;
    afx_backend::Send(control->parent, WM_COMMAND,
                      MAKEWPARAM(static_cast<WORD>(control->id), static_cast<WORD>(code)),
                      reinterpret_cast<LPARAM>(control));
}

}  // namespace afx_qt

namespace afx_backend {

HWND CreateDialogWindow(const DialogTemplate& tmpl, HWND owner) {
    using namespace afx_qt;
    HWND__* ownerRec = Lookup(owner);
    auto* h = new HWND__;
    h->isDialog = true;
    h->style = tmpl.style;
    h->parent = ownerRec;
    h->text = tmpl.caption != nullptr ? tmpl.caption : "";
    auto* dlg = new DialogWidget(h, ownerRec != nullptr ? ownerRec->widget.data() : nullptr);
    h->widget = dlg;
    const bool resizable = (tmpl.style & WS_THICKFRAME) != 0;
    // A fixed-size window with a caption and a close box, no minimise or
    // maximise box; a resizable one has a sizing frame and a maximise box.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags |= resizable ? Qt::WindowMaximizeButtonHint : Qt::MSWindowsFixedSizeDialogHint;
    dlg->setWindowFlags(flags);
    dlg->setWindowTitle(ToQt(h->text));
    const QFont font = TemplateFont(tmpl);
    dlg->setFont(font);
    const BaseUnits units = UnitsOf(font);
    const QSize size(MulDiv(tmpl.cx, units.x, 4), MulDiv(tmpl.cy, units.y, 8));
    if (resizable) {
        // The template's size is the smallest the window may become.
        dlg->setMinimumSize(size);
        dlg->resize(size);
    } else {
        dlg->setFixedSize(size);
    }
    Register(h);
    auto* filter = new ControlFilter(dlg);
    QWidget* previousStop = nullptr;
    for (const ControlTemplate& c : tmpl.controls) {
        HWND__* child = MakeControl(c, h, units, filter);
        h->children.push_back(child);
        if ((c.style & WS_TABSTOP) != 0) {
            if (previousStop != nullptr) QWidget::setTabOrder(previousStop, child->widget);
            previousStop = child->widget;
        }
    }
    RefreshAccessibleNames(h);
    return h;
}

void DestroyWindow(HWND hWnd) {
    using namespace afx_qt;
    HWND__* h = Lookup(hWnd);
    if (h == nullptr) return;
    if (h->isDialog) {
        // Owned dialogs go first, as their widgets are children of ours.
        for (HWND__* other : OwnedDialogs(h)) afx_backend::DestroyWindow(other);
        for (HWND__* c : h->children) {
            afx_backend::Host().WindowDestroyed(c);
            Unregister(c);
        }
        for (HWND__* c : h->children) delete c;
        h->children.clear();
    }
    afx_backend::Host().WindowDestroyed(h);
    Unregister(h);
    if (h->loop != nullptr) h->loop->exit(-1);
    if (h->parent != nullptr && !h->isDialog) {
        auto& sib = h->parent->children;
        sib.erase(std::remove(sib.begin(), sib.end(), h), sib.end());
    }
    delete h->widget.data();
    delete h;
}

void ShowCentered(HWND hDlg, HWND owner, bool modal) {
    using namespace afx_qt;
    HWND__* h = Lookup(hDlg);
    if (h == nullptr || !h->widget) return;
    QWidget* w = h->widget;
    HWND__* ownerRec = Lookup(owner);
    QRect area;
    if (ownerRec != nullptr && ownerRec->widget && ownerRec->widget->isVisible()) {
        area = ownerRec->widget->frameGeometry();
    } else if (const QScreen* screen = QApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    if (modal) w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->activateWindow();
}

}  // namespace afx_backend
