// Texts across the seam: UTF-8 bytes show as the right characters whatever
// the system's code page, and bytes that are not UTF-8 are read in the
// system's ANSI code page.
#include <gtest/gtest.h>

#include "tests/framework/test_dialog.h"
#include "tests/win32/dialog_run.h"

namespace {

std::wstring FromAnsi(const std::string& bytes) {
    std::wstring out(bytes.size(), L'\0');
    out.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(),
                            static_cast<int>(out.size()))));
    return out;
}

class Win32Text : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(AfxInitWindowSystem(&error)) << error;
        RegisterTestTemplate();
        ASSERT_TRUE(m_dlg.Create(IDD_TEST));
        m_dlg.UpdateData(FALSE);
    }
    CTestDlg m_dlg;
};

TEST_F(Win32Text, Utf8TextsShowAsTheirCharactersAndReadBackUnchanged) {
    const std::string chinese = "\xE7\xBC\x96\xE7\xA0\x81\xE6\xA8\xA1\xE5\xBC\x8F";  // 编码模式
    const std::wstring wide = L"\u7F16\u7801\u6A21\u5F0F";
    CWnd* tip = m_dlg.GetDlgItem(IDC_T_TIP);
    for (CWnd* w : {static_cast<CWnd*>(&m_dlg), tip, m_dlg.GetDlgItem(IDC_T_INT)}) {
        w->SetWindowText(chinese.c_str());
        EXPECT_EQ(ovalith_test::WideText(w->m_hWnd), wide);
        std::string back;
        w->GetWindowText(back);
        EXPECT_EQ(back, chinese);
        EXPECT_EQ(w->GetWindowTextLength(), static_cast<int>(chinese.size()));
    }
    m_dlg.m_cmbList.AddString(chinese.c_str());
    wchar_t item[16] = {};
    SendMessageW(m_dlg.m_cmbList.m_hWnd, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
    EXPECT_EQ(std::wstring(item), wide);
    std::string back;
    EXPECT_EQ(m_dlg.m_cmbList.GetLBText(0, back), static_cast<int>(chinese.size()));
    EXPECT_EQ(back, chinese);
}

TEST_F(Win32Text, BytesThatAreNotUtf8AreReadInTheAnsiCodePage) {
    // "中文" in the Chinese ANSI code page; in any code page it is not UTF-8.
    const std::string ansi = "\xD6\xD0\xCE\xC4";
    CWnd* tip = m_dlg.GetDlgItem(IDC_T_TIP);
    tip->SetWindowText(ansi.c_str());
    EXPECT_EQ(ovalith_test::WideText(tip->m_hWnd), FromAnsi(ansi));
    if (GetACP() == 936) {
        EXPECT_EQ(ovalith_test::WideText(tip->m_hWnd), L"\u4E2D\u6587");
    }
}

TEST_F(Win32Text, ReadsIntoASmallBufferStopAtACharacterBoundary) {
    CWnd* tip = m_dlg.GetDlgItem(IDC_T_TIP);
    tip->SetWindowText("a\xE4\xB8\xAD");  // "a中": 1 + 3 bytes
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(tip->GetWindowText(buffer, 4), 1);
    EXPECT_STREQ(buffer, "a");
}

}  // namespace
