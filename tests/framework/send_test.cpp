// Texts leaving a window: copied out whole characters only, whatever the
// buffer's size, and read the same way through the window wrappers.
#include "ui/framework/send.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/framework/test_dialog_fixture.h"

namespace {

// "a中😀": one, three and four bytes.
const std::string kMixed = "a\xE4\xB8\xAD\xF0\x9F\x98\x80";

TEST(CopyText, NeverCutsACharacterAndNeverWritesPastTheBuffer) {
    struct Row {
        std::size_t size;
        std::size_t copied;
    };
    const Row rows[] = {{1, 0}, {2, 1}, {3, 1}, {4, 1},  {5, 4}, {6, 4},
                        {7, 4}, {8, 4}, {9, 8}, {10, 8}, {64, 8}};
    for (const Row& row : rows) {
        std::array<char, 80> buffer;
        buffer.fill('#');
        EXPECT_EQ(AfxCopyText(kMixed, buffer.data(), row.size), row.copied) << row.size;
        EXPECT_EQ(std::string(buffer.data()), kMixed.substr(0, row.copied)) << row.size;
        for (std::size_t i = row.copied + 1; i < buffer.size(); ++i) {
            ASSERT_EQ(buffer[i], '#') << "byte " << i << " written with size " << row.size;
        }
    }
}

TEST(CopyText, NothingIsWrittenWithoutRoom) {
    char buffer[2] = {'#', '#'};
    EXPECT_EQ(AfxCopyText(kMixed, buffer, 0), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(AfxCopyText(kMixed, nullptr, 8), 0u);
    EXPECT_EQ(AfxCopyText("", buffer, 2), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

using SendTest = ovalith_test::TestDialogTest;

TEST_F(SendTest, WindowTextsComeOutWholeCharactersOnly) {
    CWnd* tip = dlg.GetDlgItem(IDC_T_TIP);
    tip->SetWindowText(kMixed.c_str());
    char buffer[8] = {};
    EXPECT_EQ(tip->GetWindowText(buffer, 4), 1);
    EXPECT_STREQ(buffer, "a");
    EXPECT_EQ(tip->GetWindowTextLength(), static_cast<int>(kMixed.size()));
    EXPECT_EQ(SendMessageA(tip->m_hWnd, WM_GETTEXT, 8, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_STREQ(buffer, "a\xE4\xB8\xAD");
}

TEST_F(SendTest, ListEntriesComeOutWholeAndMissingOnesAreErrors) {
    dlg.UpdateData(FALSE);  // binds the list
    dlg.m_cmbList.AddString(kMixed.c_str());
    std::string text;
    EXPECT_EQ(dlg.m_cmbList.GetLBText(0, text), static_cast<int>(kMixed.size()));
    EXPECT_EQ(text, kMixed);
    EXPECT_EQ(dlg.m_cmbList.GetLBText(1, text), CB_ERR);
    const HWND list = dlg.m_cmbList.m_hWnd;
    EXPECT_EQ(SendMessageA(list, CB_GETLBTEXTLEN, 0, 0), static_cast<LRESULT>(kMixed.size()));
    EXPECT_EQ(SendMessageA(list, CB_GETLBTEXTLEN, 3, 0), CB_ERR);
}

}  // namespace
