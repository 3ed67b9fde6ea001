// The planner walk's input on Qt widgets: keys as key events to the list,
// typed characters as key events carrying their text to the field, a pick as
// the list's own activation, a click as the button's.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/walk/planner_runner.h"
#include "tests/walk/qt_widget.h"
#include "ui/res/resource.h"

namespace ovalith::walk {

namespace {

Qt::Key QtKey(ListKey key) {
    switch (key) {
        case ListKey::Up:
            return Qt::Key_Up;
        case ListKey::Down:
            return Qt::Key_Down;
        case ListKey::Home:
            return Qt::Key_Home;
        case ListKey::End:
            return Qt::Key_End;
        case ListKey::Insert:
            return Qt::Key_Insert;
        case ListKey::Delete:
            return Qt::Key_Delete;
    }
    return Qt::Key_unknown;
}

class QtPlannerDriver : public PlannerDriver {
public:
    explicit QtPlannerDriver(PlannerWalkDlg& dlg) : m_dlg(dlg) {}

    void Settle() override { QCoreApplication::processEvents(); }

    void Key(ListKey key) override {
        QWidget* list = Control(IDC_PL_GROUPS);
        list->setFocus();
        QTest::keyClick(list, QtKey(key));
    }

    void Click(int control) override { qobject_cast<QPushButton*>(Control(control))->click(); }

    void Type(int control, const std::string& text) override {
        QLineEdit* edit = SelectAll(control);
        // Each character as the keyboard gives it: a key press carrying its text.
        for (const QChar c : QString::fromUtf8(text.c_str())) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
    }

    void Clear(int control) override { QTest::keyClick(SelectAll(control), Qt::Key_Delete); }

    void Pick(int control, int index) override {
        auto* list = qobject_cast<QComboBox*>(Control(control));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

private:
    QWidget* Control(int id) { return WidgetOf(m_dlg.GetDlgItem(id)); }

    QLineEdit* SelectAll(int control) {
        auto* edit = qobject_cast<QLineEdit*>(Control(control));
        edit->setFocus();
        edit->selectAll();
        return edit;
    }

    PlannerWalkDlg& m_dlg;
};

}  // namespace

std::unique_ptr<PlannerDriver> MakePlannerDriver(PlannerWalkDlg& dlg) {
    return std::make_unique<QtPlannerDriver>(dlg);
}

}  // namespace ovalith::walk
