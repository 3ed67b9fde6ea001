// The Win32 backend under the framework: windows built from the template,
// the notifications the dialogs rely on, colours and system commands.
#include <gtest/gtest.h>

#include "tests/framework/test_dialog.h"
#include "tests/win32/dialog_run.h"

namespace {

using ovalith_test::Pump;

// Gives each test a newly created, visible dialog. Pump handles the messages of creation and
// showing first, so they do not mix with those a test causes.
class Win32Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
        RegisterTestTemplate();
        ASSERT_TRUE(m_dlg.Create(IDD_TEST));
        ShowWindow(m_dlg.m_hWnd, SW_SHOW);
        Pump();
    }
    HWND Item(int id) const { return ::GetDlgItem(m_dlg.m_hWnd, id); }
    CTestDlg m_dlg;
};

std::wstring ClassOf(HWND h) {
    // GetClassNameW cuts a name to fit the buffer, so names up to 31 characters come back whole.
    wchar_t name[32] = {};
    GetClassNameW(h, name, 32);
    return name;
}

TEST_F(Win32Dialog, ControlsAreRealWindowsInTemplateOrder) {
    struct Row {
        int id;
        const wchar_t* cls;
    };
    const Row rows[] = {{IDOK, L"Button"},         {IDCANCEL, L"Button"},   {IDC_STATIC, L"Static"},
                        {IDC_T_LIST, L"ComboBox"}, {IDC_STATIC, L"Static"}, {IDC_T_INT, L"Edit"},
                        {IDC_STATIC, L"Static"},   {IDC_T_WIDE, L"Edit"},   {IDC_STATIC, L"Static"},
                        {IDC_T_RESULT, L"Edit"},   {IDC_T_HIDDEN, L"Edit"}, {IDC_T_TIP, L"Static"},
                        {IDC_STATIC, L"Static"},   {IDC_T_NUMBER, L"Edit"}};
    // Walks the sibling chain and does not look controls up by identifier, since IDC_STATIC occurs
    // several times and only the position tells those labels apart.
    CWnd* child = m_dlg.GetWindow(GW_CHILD);
    for (const Row& row : rows) {
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->GetDlgCtrlID(), row.id);
        EXPECT_EQ(ClassOf(child->m_hWnd), row.cls) << row.id;
        child = child->GetWindow(GW_HWNDNEXT);
    }
    // The chain must end after the last row, so a surplus control fails the test too.
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(m_dlg.GetDlgCtrlID(), 0);
    EXPECT_EQ(m_dlg.GetDlgItem(IDC_T_LIST)->GetParent(), &m_dlg);
    // Styles reach the controls: digits only, selection-only list, disabled result.
    EXPECT_TRUE(GetWindowLongW(Item(IDC_T_NUMBER), GWL_STYLE) & ES_NUMBER);
    // The low two bits hold the kind of combo box as a number, and CBS_DROPDOWNLIST is 3. They are
    // compared as a whole, because a test for one set bit would also accept another kind.
    EXPECT_EQ(GetWindowLongW(Item(IDC_T_LIST), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
    EXPECT_FALSE(m_dlg.GetDlgItem(IDC_T_RESULT)->IsWindowEnabled());
    EXPECT_FALSE(m_dlg.GetDlgItem(IDC_T_HIDDEN)->IsWindowVisible());
    // Sizes are in dialog units of the template font.
    RECT units{0, 0, 200, 170};
    // Converts 200 by 170 dialog units to pixels in place, using the dialog's own font, so the
    // expected size follows the font.
    MapDialogRect(m_dlg.m_hWnd, &units);
    RECT client{};
    m_dlg.GetClientRect(&client);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
}

TEST_F(Win32Dialog, ListChangesFromCodeDoNotNotifyButTheUsersChoiceDoes) {
    m_dlg.UpdateData(FALSE);  // binds the list
    for (const char* t : {"a", "b", "c"}) m_dlg.m_cmbList.AddString(t);
    m_dlg.m_cmbList.SetCurSel(0);
    m_dlg.m_cmbList.ResetContent();
    for (const char* t : {"a", "b", "c"}) m_dlg.m_cmbList.AddString(t);
    // Index 5 is beyond the three entries: the call fails and also clears the selection, which the
    // next line checks.
    EXPECT_EQ(m_dlg.m_cmbList.SetCurSel(5), CB_ERR);
    EXPECT_EQ(m_dlg.m_cmbList.GetCurSel(), CB_ERR);
    m_dlg.m_cmbList.SetCurSel(1);
    // Pumping before the count is read lets a notification that was posted, and not sent, show up
    // as well.
    Pump();
    EXPECT_EQ(m_dlg.m_nSelChanges, 0);

    m_dlg.m_cmbList.SetFocus();
    // Moves the selection from index 1 to 2 as a user would, which must notify exactly once.
    ovalith_test::PressKey(VK_DOWN);
    Pump();
    EXPECT_EQ(m_dlg.m_cmbList.GetCurSel(), 2);
    EXPECT_EQ(m_dlg.m_nSelChanges, 1);
}

TEST_F(Win32Dialog, EditTextsNotifyOutsideADataExchangeOnly) {
    CWnd* edit = m_dlg.GetDlgItem(IDC_T_INT);
    edit->SetWindowText("7");
    edit->SetWindowText("7");  // equal text notifies as well
    // Needs no Pump: an edit control sends its change notification while the text is being set.
    EXPECT_EQ(m_dlg.m_nEditChanges, 2);
    // This helper compares first, which is what sets it apart from SetWindowText with an equal
    // text just above.
    AfxSetWindowText(edit->m_hWnd, "7");  // unchanged: nothing sent
    EXPECT_EQ(m_dlg.m_nEditChanges, 2);
    // 42 differs from the "7" in the field, so the text really changes and only the exchange keeps
    // the count at 2.
    m_dlg.m_nValue = 42;
    m_dlg.UpdateData(FALSE);  // the write-back is locked out
    EXPECT_EQ(m_dlg.m_nEditChanges, 2);
    std::string text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "42");
}

TEST_F(Win32Dialog, ADropDownListRefusesATextAndReportsItsSelection) {
    m_dlg.UpdateData(FALSE);
    m_dlg.m_cmbList.AddString("first");
    m_dlg.m_cmbList.AddString("second");
    m_dlg.m_cmbList.SetCurSel(1);
    // The text is not an entry of the list, so both the shown text and the selected index must
    // stay with "second".
    m_dlg.m_cmbList.SetWindowText("typed");
    std::string text;
    m_dlg.m_cmbList.GetWindowText(text);
    EXPECT_EQ(text, "second");
    EXPECT_EQ(m_dlg.m_cmbList.GetCurSel(), 1);
}

TEST_F(Win32Dialog, DigitsOnlyFieldRefusesLetters) {
    CWnd* number = m_dlg.GetDlgItem(IDC_T_NUMBER);
    number->SetFocus();
    // Characters are posted because ES_NUMBER filters typed input only; a text set from code would
    // pass. Of "4x2" the field keeps "42".
    for (char c : std::string("4x2"))
        PostMessageW(number->m_hWnd, WM_CHAR, static_cast<WPARAM>(c), 1);
    Pump();
    std::string text;
    number->GetWindowText(text);
    EXPECT_EQ(text, "42");
}

// Counts the pure red pixels the control shows now.
int RedPixels(HWND h) {
    // Pending paints are carried out now, parent first, so the pixels read below show the current
    // state and not an older one.
    UpdateWindow(GetParent(h));
    UpdateWindow(h);
    RECT r{};
    GetClientRect(h, &r);
    HDC dc = GetDC(h);
    int red = 0;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) red += GetPixel(dc, x, y) == RGB(255, 0, 0) ? 1 : 0;
    ReleaseDC(h, dc);
    return red;
}

TEST_F(Win32Dialog, ColourHandlerPaintsOnlyTheTipRed) {
    m_dlg.m_bRedTip = true;
    // Changing the flag repaints nothing by itself, so the dialog is invalidated before the pixels
    // are counted.
    InvalidateRect(m_dlg.m_hWnd, nullptr, TRUE);
    EXPECT_GT(RedPixels(Item(IDC_T_TIP)), 0);
    CWnd* label = m_dlg.GetDlgItem(IDC_T_LIST)->GetWindow(GW_HWNDNEXT);  // "Value"
    EXPECT_EQ(RedPixels(label->m_hWnd), 0);
    m_dlg.m_bRedTip = false;
    InvalidateRect(m_dlg.m_hWnd, nullptr, TRUE);
    EXPECT_EQ(RedPixels(Item(IDC_T_TIP)), 0);
}

TEST_F(Win32Dialog, SystemCommandsReachTheMapAndMinimisingMakesItIconic) {
    SendMessageW(m_dlg.m_hWnd, WM_SYSCOMMAND, 0x0013, 0);
    // ShowWindow minimises directly and sends no system command, so the one recorded command is
    // the value sent above.
    ShowWindow(m_dlg.m_hWnd, SW_MINIMIZE);
    Pump();
    ASSERT_EQ(m_dlg.m_sysCommands.size(), 1u);
    EXPECT_EQ(m_dlg.m_sysCommands[0], 0x0013u);
    EXPECT_TRUE(m_dlg.IsIconic());
    RECT client{};
    EXPECT_TRUE(GetClientRect(m_dlg.m_hWnd, &client));
}

TEST_F(Win32Dialog, DestroyingTheWindowReleasesTheWrappers) {
    // The exchange binds the list member to its window; before that there is no handle to save.
    m_dlg.UpdateData(FALSE);
    // Saved because the wrapper's own handle is cleared on destruction, while the last check needs
    // the old value to show that it no longer leads to a wrapper.
    HWND list = m_dlg.m_cmbList.m_hWnd;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(m_dlg.DestroyWindow());
    EXPECT_EQ(m_dlg.m_hWnd, nullptr);
    EXPECT_EQ(m_dlg.m_cmbList.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(list), nullptr);
}

}  // namespace
