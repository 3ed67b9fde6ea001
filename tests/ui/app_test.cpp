// Start-up and shutdown: InitInstance runs the calculator modally as the
// main window, returns FALSE, and the exit status follows a quit request.
#include <QApplication>
#include <QTest>

#include "ui/res/templates.h"
#include "tests/framework/gui_support.h"
#include "ui/framework/winapi.h"
#include "ui/ovalith_app.h"

namespace {

using ovalith_test::GuiTest;

TEST_F(GuiTest, InitInstanceRunsCalculatorAsMainWindowAndEndsOnEsc) {
    RegisterOvalithResources();
    COvalithApp app;
    std::string caption;
    bool wasMain = false;
    // The callback is handed over before InitInstance is called, because InitInstance blocks in
    // the dialog's modal loop. The Esc that ends the callback is what lets it return.
    InsideModalLoop([&] {
        CWnd* main = AfxGetMainWnd();
        wasMain = main != nullptr && main->m_hWnd != nullptr;
        if (main != nullptr) main->GetWindowText(caption);
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(wasMain);
    EXPECT_EQ(caption, "Ovalith");
    // The pointer was set while the loop ran, so null here means that it is withdrawn before
    // InitInstance returns.
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_STREQ(app.m_pszRegistryKey, kOvalithRegistryKey);
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(GuiTest, QuitRequestWithSixteenBecomesTheExitStatus) {
    RegisterOvalithResources();
    COvalithApp app;
    // No key closes the dialog in this case: the quit request alone has to end the loop, and its
    // 16 must last until ExitInstance.
    InsideModalLoop([] { PostQuitMessage(16); });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ExitInstance(), 16);
}

}  // namespace
