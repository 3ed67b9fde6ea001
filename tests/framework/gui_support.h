// Support for tests that drive real Qt widgets through the framework: the
// offscreen window system, prompts answered and recorded instead of shown,
// a guard that fails any test leaving a modal window open, and a stand-in
// for the IP-address field wrapper.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/framework/wnd.h"

class QWidget;

/// A wrapper named like the platform's IP-address field. The framework offers
/// no such control; tests bind a field to it to show that the translation walk
/// leaves such a child's text alone.
class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
};

namespace ovalith_test {

/// Starts the window system once (offscreen unless QT_QPA_PLATFORM says otherwise).
void EnsureGui();

/// A prompt the framework raised while a GuiTest ran.
struct Prompt {
    std::string text;     ///< message text
    std::string caption;  ///< title of the box
    unsigned type;        ///< MB_ flags
};

/// Base fixture: window system up, prompts recorded (answered OK), modal guard.
/// Once a modal window is shown (the event loop is polled for up to ten seconds), runs
/// `action` on it, then closes it if the action left it open: a test whose action finds
/// something wrong, or returns early, fails instead of hanging in the modal loop. No
/// modal window in that time is a failure too.
void WithModal(std::function<void(QWidget*)> action);

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// The prompts shown so far; the test takes them, the rest fail the test.
    std::vector<Prompt> TakePrompts();
    /// The Qt widget behind a framework window.
    static QWidget* WidgetOf(const CWnd* wnd);
    /// Shows the widget's window and waits until it is active (focus works then).
    static void Activate(QWidget* w);
    /// Runs `action` from inside the next modal loop.
    static void InsideModalLoop(std::function<void()> action);

private:
    std::vector<Prompt> m_prompts;
};

}  // namespace ovalith_test
