// The data exchange on real widgets: reading fields into members, the
// prompts, Fail's focus and selection, writes that leave equal text alone.
#include <QApplication>
#include <QLineEdit>

#include "tests/framework/test_dialog_fixture.h"

namespace {

class DataExchangeTest : public ovalith_test::TestDialogTest {
protected:
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(WidgetOf(dlg.GetDlgItem(id))); }
    std::string Text(int id) {
        std::string t;
        dlg.GetDlgItem(id)->GetWindowText(t);
        return t;
    }
};

struct ReadCase {
    std::string text;
    bool ok;
    long long expected;  // member after the read (old value 7 kept on failure)
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class DataExchangeReadTest : public DataExchangeTest,
                             public ::testing::WithParamInterface<ReadCase> {};

TEST_P(DataExchangeReadTest, ReadsIntFieldOrPromptsAndKeepsOldValue) {
    const ReadCase& c = GetParam();
    dlg.GetDlgItem(IDC_T_INT)->SetWindowText(c.text.c_str());
    EXPECT_EQ(dlg.UpdateData(TRUE), c.ok ? TRUE : FALSE);
    EXPECT_EQ(dlg.m_nValue, c.expected);
    const auto prompts = TakePrompts();
    if (c.ok) {
        EXPECT_TRUE(prompts.empty());
    } else {
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, "Please enter an integer.");
        EXPECT_EQ(prompts[0].type, MB_OK | MB_ICONEXCLAMATION);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataExchangeReadTest,
    ::testing::Values(ReadCase{"15", true, 15}, ReadCase{"   15", true, 15},
                      ReadCase{"-3", true, -3}, ReadCase{"+3", true, 3},
                      ReadCase{"12abc", true, 12}, ReadCase{"", false, 7},
                      ReadCase{"abc", false, 7}, ReadCase{" -", false, 7},
                      // 64 characters: only the first 63 are read, so the final 9 is lost.
                      ReadCase{std::string(62, '0') + "59", true, 5},
                      // The largest the field holds; past it the number is refused
                      // as bad text is, never wrapped into another (-1474836481, 5).
                      ReadCase{"2147483647", true, 2147483647}, ReadCase{"19999999999", false, 7},
                      ReadCase{"4294967301", false, 7}));

TEST_F(DataExchangeTest, WideFieldReadsSixtyFourBitsAndRefusesMore) {
    dlg.GetDlgItem(IDC_T_WIDE)->SetWindowText("9000000000");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_llWide, 9000000000LL);
    EXPECT_TRUE(TakePrompts().empty());
    dlg.GetDlgItem(IDC_T_WIDE)->SetWindowText("18446744073709551621");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_llWide, 9000000000LL);
    const auto prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "Please enter an integer.");
}

TEST_F(DataExchangeTest, FailingStepEndsPassEarlierMembersKeepNewValues) {
    dlg.GetDlgItem(IDC_T_INT)->SetWindowText("21");
    dlg.GetDlgItem(IDC_T_WIDE)->SetWindowText("x");
    dlg.GetDlgItem(IDC_T_RESULT)->SetWindowText("99");
    dlg.m_nResult = 4;
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nValue, 21);  // read before the failing step
    EXPECT_EQ(dlg.m_nResult, 4);  // after it: untouched
    EXPECT_EQ(TakePrompts().size(), 1u);
}

TEST_F(DataExchangeTest, FailFocusesFieldWithAllTextSelected) {
    Activate(WidgetOf(&dlg));
    dlg.GetDlgItem(IDC_T_WIDE)->SetWindowText("oops");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    TakePrompts();
    QLineEdit* wide = Edit(IDC_T_WIDE);
    EXPECT_EQ(QApplication::focusWidget(), wide);
    EXPECT_EQ(wide->selectedText(), QStringLiteral("oops"));
}

TEST_F(DataExchangeTest, RangeCheckFillsBoundsAndAimsAtLatestField) {
    Activate(WidgetOf(&dlg));
    dlg.m_bCheckRange = true;
    dlg.GetDlgItem(IDC_T_HIDDEN)->SetWindowText("31");
    dlg.GetDlgItem(IDC_T_RESULT)->SetWindowText("5");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nRanged, 31);  // the value read stays in the member
    const auto prompts = TakePrompts();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "Please enter an integer between 1 and 30.");
    // The latest field is the disabled result: it takes no focus, its text is selected.
    EXPECT_NE(QApplication::focusWidget(), Edit(IDC_T_RESULT));
    EXPECT_EQ(Edit(IDC_T_RESULT)->selectedText(), QStringLiteral("5"));
    // Writing never checks the range.
    EXPECT_TRUE(dlg.UpdateData(FALSE));
}

TEST_F(DataExchangeTest, WriteFormatsMembersAndLeavesEqualTextAlone) {
    dlg.m_nValue = -12;
    dlg.m_llWide = 123456789012LL;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(IDC_T_INT), "-12");
    EXPECT_EQ(Text(IDC_T_WIDE), "123456789012");
    // An equal text is not set again: the caret and selection survive.
    QLineEdit* edit = Edit(IDC_T_INT);
    edit->setSelection(1, 1);
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1"));
}

TEST(FormatString2Test, ReplacesBothMarkers) {
    EXPECT_EQ(AfxFormatString2("between %1 and %2.", "1", "30"), "between 1 and 30.");
    EXPECT_EQ(AfxFormatString2("%2-%1%", "a", "b"), "b-a%");
}

}  // namespace
