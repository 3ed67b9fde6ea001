// Window structure: the child walk in template order, wrappers and their
// run-time class names, tab order, accessible names and relations from labels.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "tests/framework/test_dialog_fixture.h"

namespace {

using WindowTest = ovalith_test::TestDialogTest;

TEST_F(WindowTest, ChildWalkFollowsTemplateOrderWithWrapperClasses) {
    std::vector<int> ids;
    std::vector<std::string> classes;
    for (CWnd* c = dlg.GetWindow(GW_CHILD); c != nullptr; c = c->GetWindow(GW_HWNDNEXT)) {
        ids.push_back(c->GetDlgCtrlID());
        classes.emplace_back(c->GetRuntimeClass()->m_lpszClassName);
    }
    const std::vector<int> expected{IDOK,         IDCANCEL,   IDC_STATIC, IDC_T_LIST,  IDC_STATIC,
                                    IDC_T_INT,    IDC_STATIC, IDC_T_WIDE, IDC_STATIC,  IDC_T_RESULT,
                                    IDC_T_HIDDEN, IDC_T_TIP,  IDC_STATIC, IDC_T_NUMBER};
    EXPECT_EQ(ids, expected);
    for (std::size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(classes[i], ids[i] == IDC_T_LIST ? "CComboBox" : "CWnd") << "child " << i;
    }
}

TEST_F(WindowTest, FromHandleGivesPermanentOrOneTemporaryWrapper) {
    EXPECT_EQ(CWnd::FromHandle(dlg.m_cmbList.m_hWnd), &dlg.m_cmbList);
    EXPECT_EQ(CWnd::FromHandle(dlg.m_hWnd), &dlg);
    HWND edit = ::GetDlgItem(dlg.m_hWnd, IDC_T_INT);
    CWnd* temp = CWnd::FromHandle(edit);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CWnd::FromHandle(edit), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
    EXPECT_STREQ(dlg.GetRuntimeClass()->m_lpszClassName, "CDialog");
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}

TEST_F(WindowTest, BindingAnEditToAnEditWrapperNamesItsClass) {
    CEdit edit;
    CIPAddressCtrl address;
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_T_WIDE, &dlg));
    ASSERT_TRUE(address.SubclassDlgItem(IDC_T_RESULT, &dlg));
    EXPECT_STREQ(dlg.GetDlgItem(IDC_T_WIDE)->GetRuntimeClass()->m_lpszClassName, "CEdit");
    EXPECT_STREQ(dlg.GetDlgItem(IDC_T_RESULT)->GetRuntimeClass()->m_lpszClassName,
                 "CIPAddressCtrl");
}

TEST_F(WindowTest, DestroyingTheWindowReleasesWrappers) {
    HWND list = dlg.m_cmbList.m_hWnd;
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_cmbList.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandle(list), nullptr);
}

TEST_F(WindowTest, TabVisitsVisibleEnabledStopsInTemplateOrder) {
    QWidget* window = WidgetOf(&dlg);
    Activate(window);
    EXPECT_EQ(CWnd::GetFocus(), &dlg.m_cmbList);  // first tab stop after OnInitDialog
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(CWnd::GetFocus()->GetDlgCtrlID());
    }
    // Hidden OK, Cancel and field, and the disabled result are skipped.
    EXPECT_EQ(order, (std::vector<int>{IDC_T_INT, IDC_T_WIDE, IDC_T_NUMBER, IDC_T_LIST}));
}

TEST_F(WindowTest, AccessibleNameIsPrecedingLabelAndFollowsItsText) {
    QWidget* list = WidgetOf(&dlg.m_cmbList);
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("List"));
    dlg.GetDlgItem(IDC_STATIC)->SetWindowText("Liste");  // first static: the "List" label
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("Liste"));
    dlg.m_cmbList.AddString("CIF(352x288)");
    dlg.m_cmbList.SetCurSel(0);
    EXPECT_EQ(acc->text(QAccessible::Value), QStringLiteral("CIF(352x288)"));
}

// Names of the objects that are the label of `w` (AT-SPI's labelled-by relation).
std::vector<QString> LabelledBy(QWidget* w) {
    std::vector<QString> names;
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(w);
    for (const auto& [label, relation] : acc->relations(QAccessible::Label)) {
        names.push_back(label->text(QAccessible::Name));
    }
    return names;
}

TEST_F(WindowTest, PrecedingLabelIsTheBuddySoRelationsFollowItsText) {
    QWidget* list = WidgetOf(&dlg.m_cmbList);
    EXPECT_EQ(LabelledBy(list), std::vector<QString>{QStringLiteral("List")});
    dlg.GetDlgItem(IDC_STATIC)->SetWindowText("Liste");
    EXPECT_EQ(LabelledBy(list), std::vector<QString>{QStringLiteral("Liste")});
    // A field after another field has no label to point to.
    EXPECT_TRUE(LabelledBy(WidgetOf(dlg.GetDlgItem(IDC_T_HIDDEN))).empty());
}

TEST_F(WindowTest, ResultFieldExposesItsValue) {
    dlg.m_nResult = 384;
    dlg.UpdateData(FALSE);
    QWidget* result = WidgetOf(dlg.GetDlgItem(IDC_T_RESULT));
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(result);
    ASSERT_NE(acc, nullptr);
    EXPECT_EQ(acc->text(QAccessible::Name), QStringLiteral("Result"));
    ASSERT_NE(acc->textInterface(), nullptr);
    EXPECT_EQ(acc->textInterface()->text(0, acc->textInterface()->characterCount()),
              QStringLiteral("384"));
}

}  // namespace
