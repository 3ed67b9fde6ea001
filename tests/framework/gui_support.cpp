/*
 * Brings up Qt for the widget tests and keeps one test's windows and prompts from leaking into the
 * next. SetUp starts the window system on first use and installs a handler that records each
 * prompt and answers OK; TearDown reports those the test did not take. Modal dialogs block their
 * caller, so WithModal and InsideModalLoop queue their work before the dialog is opened and let
 * its event loop run it.
 */
#include "tests/framework/gui_support.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "ui/framework/afx.h"

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

namespace ovalith_test {

namespace {

// Fails the running test when a modal window is still open at its end, then
// closes it so the next test starts clean.
class ModalGuard : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        // Tests that never start the window system have no application to ask.
        if (QApplication::instance() == nullptr) return;
        while (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << info.name()
                          << " left a modal window open: " << modal->windowTitle().toStdString();
            // Hiding the window takes it out of the modal state, so the loop moves on to the one
            // beneath it, if any, and ends.
            modal->hide();
            modal->setWindowModality(Qt::NonModal);
        }
    }
};

}  // namespace

void EnsureGui() {
    // A static initialiser runs once, so the guard is appended a single time and a failed start is
    // remembered: later calls fail at the assertion below without trying again.
    static const bool ready = [] {
        // The last argument 0 keeps a platform already set in the environment. Qt reads the
        // variable when the application is created, so this comes first.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        std::string error;
        if (!AfxInitWindowSystem(&error)) {
            ADD_FAILURE() << error;
            return false;
        }
        ::testing::UnitTest::GetInstance()->listeners().Append(new ModalGuard);
        return true;
    }();
    ASSERT_TRUE(ready);
}

void GuiTest::SetUp() {
    EnsureGui();
    AfxClearQuitRequest();
    AfxSetPromptHandler([this](const std::string& text, const std::string& caption, UINT type) {
        m_prompts.push_back({text, caption, type});
        return IDOK;
    });
}

void GuiTest::TearDown() {
    // The handler captures this fixture, so it is removed before the fixture goes away.
    AfxSetPromptHandler({});
    AfxClearQuitRequest();
    for (const Prompt& p : m_prompts) ADD_FAILURE() << "unexpected prompt: " << p.text;
}

std::vector<Prompt> GuiTest::TakePrompts() { return std::exchange(m_prompts, {}); }

QWidget* GuiTest::WidgetOf(const CWnd* wnd) {
    // allWidgets() includes child widgets, so controls are found as well as windows.
    for (QWidget* top : QApplication::allWidgets()) {
        if (top->property("ovalith_hwnd").toULongLong() ==
            reinterpret_cast<std::uintptr_t>(wnd->m_hWnd)) {
            return top;
        }
    }
    return nullptr;
}

void GuiTest::Activate(QWidget* w) {
    QWidget* window = w->window();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void WithModal(std::function<void(QWidget*)> action) {
    auto* poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        // 1000 ticks of 10 ms make the ten seconds.
        if (modal == nullptr && ++*waited < 1000) return;
        // Stopped before the action runs: an action that spins the event loop would otherwise be
        // started again by the next tick.
        poll->stop();
        poll->deleteLater();
        if (modal == nullptr) {
            ADD_FAILURE() << "no modal window was shown within ten seconds";
            return;
        }
        // Becomes null if the action deletes the window, so the check afterwards does not touch a
        // dead widget.
        QPointer<QWidget> shown = modal;
        action(modal);
        if (shown != nullptr && shown->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(shown.data())) {
                // -1 is neither Accepted nor Rejected, so a forced close differs from a user's
                // choice.
                dialog->done(-1);
            } else {
                shown->close();
            }
        }
    });
    poll->start(10);
}

void GuiTest::InsideModalLoop(std::function<void()> action) {
    QTimer::singleShot(0, std::move(action));
}

}  // namespace ovalith_test
