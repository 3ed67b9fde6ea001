// Modal runs: Enter reaches the default button's handler, Esc and the close
// box end with IDCANCEL, a quit request ends the loop with its code, system
// commands reach the map, prompts carry the program's name.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "tests/framework/gui_support.h"
#include "tests/framework/test_dialog.h"

namespace {

using ovalith_test::GuiTest;

class ModalTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterTestTemplate();
    }
    // The window of the dialog running modally now.
    static QWidget* ModalWindow() { return QApplication::activeModalWidget(); }
};

TEST_F(ModalTest, EnterRunsDefaultButtonHandlerEscEndsWithCancel) {
    CTestDlg dlg;
    int shownOk = -1;
    InsideModalLoop([&] {
        QWidget* w = ModalWindow();
        ASSERT_NE(w, nullptr);
        shownOk = w->isVisible() ? 1 : 0;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                        Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w,
                        Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shownOk, 1);
    EXPECT_EQ(dlg.m_nOkClicks, 1);  // the hidden default button answered Enter
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ModalTest, CloseBoxGoesThroughSystemCommandToCancel) {
    CTestDlg dlg;
    InsideModalLoop([] { ModalWindow()->close(); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{SC_CLOSE});
}

TEST_F(ModalTest, SystemCommandSentByOthersReachesTheMap) {
    CTestDlg dlg;
    InsideModalLoop([&] {
        dlg.SendMessage(WM_SYSCOMMAND, 0x0013, 0);
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_sysCommands, std::vector<UINT>{0x0013});
}

TEST_F(ModalTest, QuitRequestEndsLoopWithItsCode) {
    CTestDlg dlg;
    InsideModalLoop([] { PostQuitMessage(16); });
    EXPECT_EQ(dlg.DoModal(), -1);
    int code = 0;
    EXPECT_TRUE(AfxQuitRequested(&code));
    EXPECT_EQ(code, 16);
}

TEST_F(ModalTest, DefaultOkReadsFieldsAndStaysOpenOnFailure) {
    class COkDlg : public CTestDlg {
    public:
        using CDialog::OnOK;
    };
    COkDlg dlg;
    InsideModalLoop([&] {
        dlg.GetDlgItem(IDC_T_INT)->SetWindowText("x");
        dlg.OnOK();  // fails: prompt, dialog stays
        dlg.GetDlgItem(IDC_T_INT)->SetWindowText("8");
        dlg.OnOK();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nValue, 8);
    EXPECT_EQ(TakePrompts().size(), 1u);
}

TEST_F(ModalTest, MissingTemplateFailsWithoutWindow) {
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(ModalTest, PromptIsTitledWithExecutableStem) {
    AfxMessageBox("Hello", MB_OK | MB_ICONEXCLAMATION);
    const auto prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].caption, "framework_tests");
    EXPECT_EQ(prompts[0].type, MB_OK | MB_ICONEXCLAMATION);
}

TEST_F(ModalTest, RealMessageBoxIsModalAndClosable) {
    // Without a handler a real box appears; the test closes it from inside.
    AfxSetPromptHandler({});
    bool sawBox = false;
    InsideModalLoop([&] {
        QWidget* box = ModalWindow();
        sawBox = box != nullptr && box->windowTitle() == QStringLiteral("framework_tests");
        if (box != nullptr) QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(AfxMessageBox("Real"), IDOK);
    EXPECT_TRUE(sawBox);
}

}  // namespace
