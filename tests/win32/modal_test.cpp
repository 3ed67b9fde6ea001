// Modal runs on the Win32 backend: the loop's ends (Esc, close, quit
// request), Enter reaching the OK command, the first tab stop's focus, and
// the real prompt box of a failed read.
#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/test_dialog.h"
#include "tests/win32/dialog_run.h"

namespace {

using ovalith_test::InsideLoop;
using ovalith_test::PressKey;

// The window system is started and the test template registered before each test; m_dlg is created
// only when a test calls DoModal.
class Win32Modal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
        RegisterTestTemplate();
    }
    // A quit request left standing would make the next test's DoModal return -1 at once.
    void TearDown() override { AfxClearQuitRequest(); }
    CTestDlg m_dlg;
};

TEST_F(Win32Modal, EscAndTheCloseRequestEndWithCancelEnterDoesNot) {
    int focusId = 0;
    InsideLoop([&] {
        focusId = GetDlgCtrlID(GetFocus());
        PressKey(VK_RETURN);
        // Timer messages come only once the posted ones are taken, so Enter is handled before
        // Escape is posted; the single OK click counted below depends on that order.
        InsideLoop([] { PressKey(VK_ESCAPE); });
    });
    EXPECT_EQ(m_dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(focusId, IDC_T_LIST);  // the first visible, enabled tab stop
    EXPECT_EQ(m_dlg.m_nOkClicks, 1);
    EXPECT_EQ(m_dlg.m_hWnd, nullptr);

    CTestDlg again;
    // The handle is read when the action runs, by which time DoModal has created the window.
    InsideLoop([&] { PostMessageW(again.m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0); });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    ASSERT_EQ(again.m_sysCommands.size(), 1u);
    EXPECT_EQ(again.m_sysCommands[0], static_cast<UINT>(SC_CLOSE));
}

TEST_F(Win32Modal, QuitRequestEndsTheLoopAndGivesItsCode) {
    InsideLoop([] { PostQuitMessage(16); });
    EXPECT_EQ(m_dlg.DoModal(), -1);
    int code = 0;
    EXPECT_TRUE(AfxQuitRequested(&code));
    EXPECT_EQ(code, 16);
    // No loop runs while the request stands.
    CTestDlg next;
    EXPECT_EQ(next.DoModal(), -1);
}

// Takes every direct child whatever its class, so button captions are included too.
std::vector<std::wstring> StaticTexts(HWND box) {
    std::vector<std::wstring> texts;
    for (HWND c = GetWindow(box, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
        texts.push_back(ovalith_test::WideText(c));
    }
    return texts;
}

TEST_F(Win32Modal, AFailedReadPromptsInARealBoxOverTheDialog) {
    std::wstring title;
    std::vector<std::wstring> texts;
    HWND owner = nullptr;
    bool read = true;
    int focusId = 0;
    DWORD selection = 0;
    InsideLoop([&] {
        m_dlg.GetDlgItem(IDC_T_INT)->SetWindowText("");
        // Must be queued before UpdateData, which returns only after the box's own loop has ended;
        // this action runs in that loop and closes the box.
        InsideLoop([&] {
            HWND box = GetActiveWindow();
            title = ovalith_test::WideText(box);
            texts = StaticTexts(box);
            owner = GetWindow(box, GW_OWNER);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        read = m_dlg.UpdateData(TRUE);
        focusId = GetDlgCtrlID(GetFocus());
        // EM_GETSEL packs the start in the low word and the end in the high word, so 0 means both
        // are 0.
        selection = static_cast<DWORD>(SendMessageW(GetFocus(), EM_GETSEL, 0, 0));
        m_dlg.EndDialog(IDOK);
    });
    // The emptied field cannot be read as an integer, so the member must still hold this 9 after
    // the run.
    m_dlg.m_nValue = 9;
    EXPECT_EQ(m_dlg.DoModal(), IDOK);
    EXPECT_FALSE(read);
    EXPECT_EQ(title, L"win32_backend_tests");
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Please enter an integer."), texts.end());
    EXPECT_NE(owner, nullptr);
    EXPECT_EQ(focusId, IDC_T_INT);
    EXPECT_EQ(selection, 0u);  // empty field: nothing to select, caret at 0
    EXPECT_EQ(m_dlg.m_nValue, 9);
}

}  // namespace
