// The list-view tests' window-system steps on the Qt backend (offscreen).
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "tests/framework/gui_support.h"
#include "tests/framework/list_dialog.h"

namespace ovalith_test {

namespace {

// Virtual-key codes for letters equal their capital ASCII codes, so 'C' maps to Key_A + 2. An
// unmapped key fails the test but still returns a value, and the caller goes on to press it.
Qt::Key QtKey(WORD vk) {
    switch (vk) {
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_UP:
            return Qt::Key_Up;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_END:
            return Qt::Key_End;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_DELETE:
            return Qt::Key_Delete;
        default:
            if (vk >= 'A' && vk <= 'Z') return static_cast<Qt::Key>(Qt::Key_A + (vk - 'A'));
            ADD_FAILURE() << "no Qt key for virtual key " << vk;
            return Qt::Key_unknown;
    }
}

// GuiTest's helpers are protected; this exposes them to the shared driver.
struct Helpers : GuiTest {
    using GuiTest::Activate;
    using GuiTest::WidgetOf;
};

}  // namespace

void StartWindowSystem() { EnsureGui(); }

void ShowActive(CWnd* wnd) { Helpers::Activate(Helpers::WidgetOf(wnd)); }

void PressKeyIn(CWnd* control, WORD vk) {
    QWidget* w = Helpers::WidgetOf(control);
    ASSERT_NE(w, nullptr);
    // Focus takes effect only in an active window, so ShowActive belongs before this.
    w->setFocus();
    QTest::keyClick(w, QtKey(vk));
}

// Handles the events already waiting and returns; it does not wait for later ones.
void Settle() { QApplication::processEvents(); }

bool ChooseSystemMenuItem(CWnd* dlg, UINT id) {
    // Alt+Space opens the menu; the action is chosen from inside its loop.
    bool found = false;
    // Queued before the key press, because the open menu holds that call in its own event loop
    // until it is closed.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->data().toUInt() == id) {
                found = true;
                action->trigger();
            }
        }
        // Triggering an action from code does not close the menu; this ends its loop, so the key
        // press below returns with the result set.
        menu->close();
    });
    QTest::keyClick(Helpers::WidgetOf(dlg), Qt::Key_Space, Qt::AltModifier);
    return found;
}

}  // namespace ovalith_test
