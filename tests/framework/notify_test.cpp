// Which changes notify the dialog: the user's list choice does, list changes
// from code never do; an edit's text set from code always does, except
// through AfxSetWindowText with an equal text; nothing gets through while a
// data exchange runs.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "tests/framework/gui_support.h"
#include "tests/framework/test_dialog.h"

namespace {

using ovalith_test::GuiTest;

class NotifyTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        RegisterTestTemplate();
        ASSERT_TRUE(dlg.Create(IDD_TEST));
        dlg.m_nEditChanges = 0;
        dlg.m_nSelChanges = 0;
    }
    void TearDown() override {
        dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    CTestDlg dlg;
};

TEST_F(NotifyTest, ListChangesFromCodeRaiseNoSelectionChange) {
    CComboBox& list = dlg.m_cmbList;
    EXPECT_EQ(list.AddString("alpha"), 0);
    EXPECT_EQ(list.AddString("beta"), 1);
    EXPECT_EQ(list.GetCurSel(), CB_ERR);  // adding selects nothing
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.SetCurSel(5), CB_ERR);
    EXPECT_EQ(list.GetCurSel(), CB_ERR);
    EXPECT_EQ(list.GetCount(), 2);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(dlg.m_nSelChanges, 0);
}

TEST_F(NotifyTest, UserChoiceRaisesOneSelectionChange) {
    dlg.m_cmbList.AddString("alpha");
    dlg.m_cmbList.AddString("beta");
    dlg.m_cmbList.SetCurSel(0);
    auto* combo = qobject_cast<QComboBox*>(WidgetOf(&dlg.m_cmbList));
    ASSERT_NE(combo, nullptr);
    Activate(combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(dlg.m_cmbList.GetCurSel(), 1);
    EXPECT_EQ(dlg.m_nSelChanges, 1);
}

TEST_F(NotifyTest, DropDownListRefusesTextAndReportsSelectedEntry) {
    dlg.m_cmbList.AddString("H.264");
    std::string text;
    dlg.m_cmbList.GetWindowText(text);
    EXPECT_EQ(text, "");
    dlg.m_cmbList.SetCurSel(0);
    dlg.m_cmbList.SetWindowText("other");
    dlg.m_cmbList.GetWindowText(text);
    EXPECT_EQ(text, "H.264");
    EXPECT_EQ(dlg.m_cmbList.GetCount(), 1);
    EXPECT_EQ(dlg.m_cmbList.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x")), CB_ERR);
}

TEST_F(NotifyTest, EditTextFromCodeNotifiesEvenWhenEqual) {
    CWnd* edit = dlg.GetDlgItem(IDC_T_INT);
    edit->SetWindowText("5");
    edit->SetWindowText("5");
    EXPECT_EQ(dlg.m_nEditChanges, 2);
    AfxSetWindowText(edit->m_hWnd, "5");
    EXPECT_EQ(dlg.m_nEditChanges, 2);
    AfxSetWindowText(edit->m_hWnd, "6");
    EXPECT_EQ(dlg.m_nEditChanges, 3);
}

TEST_F(NotifyTest, TypingNotifiesPerChange) {
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(IDC_T_INT)));
    Activate(edit);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, "42");
    EXPECT_EQ(dlg.m_nEditChanges, 2);
    std::string text;
    dlg.GetDlgItem(IDC_T_INT)->GetWindowText(text);
    EXPECT_EQ(text, "42");
}

TEST_F(NotifyTest, DataExchangeLocksOutNotificationsAndPrompts) {
    dlg.m_nValue = 99;
    ASSERT_TRUE(dlg.UpdateData(FALSE));  // changes the field text
    EXPECT_EQ(dlg.m_nEditChanges, 0);
    EXPECT_FALSE(dlg.IsNotifyLockedOut());
    dlg.GetDlgItem(IDC_T_INT)->SetWindowText("");
    EXPECT_EQ(dlg.m_nEditChanges, 1);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(TakePrompts().size(), 1u);
    EXPECT_EQ(dlg.m_nEditChanges, 1);
    EXPECT_FALSE(dlg.IsNotifyLockedOut());  // a failed pass unlocks too
}

TEST_F(NotifyTest, NumberFieldRefusesTypedLettersButNotCodeTexts) {
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(IDC_T_NUMBER)));
    Activate(edit);
    edit->setFocus();
    QTest::keyClicks(edit, "a1-b2 ");
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    dlg.GetDlgItem(IDC_T_NUMBER)->SetWindowText("Days");
    EXPECT_EQ(edit->text(), QStringLiteral("Days"));
}

}  // namespace
