// The walk's input on Qt widgets: keys as key events to the widget with the
// focus, a pick as the list's own activation, a paste through the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "tests/walk/qt_widget.h"
#include "tests/walk/walk_runner.h"
#include "ui/framework/winapi.h"
#include "ui/res/resource.h"

namespace ovalith::walk {

namespace {

Qt::Key QtKey(Key key) {
    switch (key) {
        case Key::Up:
            return Qt::Key_Up;
        case Key::Down:
            return Qt::Key_Down;
        case Key::Home:
            return Qt::Key_Home;
        case Key::End:
            return Qt::Key_End;
        case Key::Backspace:
            return Qt::Key_Backspace;
        case Key::Delete:
            return Qt::Key_Delete;
        case Key::Return:
            return Qt::Key_Return;
        case Key::Escape:
            return Qt::Key_Escape;
        case Key::Space:
            return Qt::Key_Space;
    }
    return Qt::Key_unknown;
}

// A user acts on a window once the window system has shown and activated it:
// its pending events are handled first, and the topmost modal window is the
// active one, as a window manager makes it.
void Settle() {
    QCoreApplication::processEvents();
    QWidget* top = QApplication::activeModalWidget();
    if (top != nullptr && QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
}

class QtDriver : public WalkDriver {
public:
    explicit QtDriver(WalkDlg& dlg) : m_dlg(dlg) {}

    void Later(std::function<void()> step) override {
        QTimer::singleShot(0, &m_context, [step = std::move(step)] {
            Settle();
            step();
        });
    }

    void Apply(const Action& a, std::function<void()> next) override {
        // The next step is queued first: input that opens a modal window
        // returns only when that window closes, and the step runs inside it.
        if (next) Later(std::move(next));
        QWidget* focus = QApplication::focusWidget();
        switch (a.kind) {
            case ActionKind::ListKey:
            case ActionKind::DaysKey:
                QTest::keyClick(focus, QtKey(a.key));
                break;
            case ActionKind::ListPick: {
                auto* list = qobject_cast<QComboBox*>(Control(a.control));
                list->setCurrentIndex(a.number);
                emit list->activated(a.number);
                break;
            }
            case ActionKind::DaysChar:
                QTest::keyClick(focus, a.text[0]);
                break;
            case ActionKind::DaysSelect:
                m_dlg.GetDlgItem(IDC_DAYS)->SendMessage(EM_SETSEL, static_cast<WPARAM>(a.number),
                                                        a.number2);
                break;
            case ActionKind::DaysPaste:
                QApplication::clipboard()->setText(QString::fromUtf8(a.text.c_str()));
                qobject_cast<QLineEdit*>(Control(IDC_DAYS))->paste();
                break;
            case ActionKind::Enter:
            case ActionKind::Finish:
                QTest::keyClick(focus != nullptr ? focus : WidgetOf(&m_dlg),
                                a.kind == ActionKind::Enter ? Qt::Key_Return : Qt::Key_Escape);
                break;
            case ActionKind::About:
                m_dlg.SendMessage(WM_SYSCOMMAND, static_cast<WPARAM>(IDM_ABOUTBOX + a.number), 0);
                break;
            case ActionKind::ModalKey: {
                QWidget* modal = QApplication::activeModalWidget();
                QWidget* target = focus != nullptr && modal != nullptr && modal->isAncestorOf(focus)
                                      ? focus
                                      : modal;
                if (target != nullptr) QTest::keyClick(target, QtKey(a.key));
                break;
            }
        }
    }

    std::vector<std::string> Modals() override {
        std::vector<std::string> out;
        QWidget* main = WidgetOf(&m_dlg);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == main || !w->isVisible()) continue;
            const std::string caption = w->windowTitle().toStdString();
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                out.push_back("prompt " + caption + ": " + box->text().toStdString());
            } else {
                out.push_back("dialog " + caption);
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::pair<int, int> DaysSelection() override {
        auto* edit = qobject_cast<QLineEdit*>(Control(IDC_DAYS));
        if (edit == nullptr) return {0, 0};
        if (!edit->hasSelectedText()) return {edit->cursorPosition(), edit->cursorPosition()};
        return {edit->selectionStart(), edit->selectionEnd()};
    }

private:
    QWidget* Control(int id) { return WidgetOf(m_dlg.GetDlgItem(id)); }

    WalkDlg& m_dlg;
    QObject m_context;  ///< queued steps die with the driver
};

}  // namespace

std::unique_ptr<WalkDriver> MakeWalkDriver(WalkDlg& dlg) { return std::make_unique<QtDriver>(dlg); }

}  // namespace ovalith::walk
