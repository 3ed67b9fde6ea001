// The settings files on Windows: a program folder named in any script, a
// file replaced while it is read, and writes the file system refuses.
#include <windows.h>
// windows.h maps the platform's own profile call onto this name; the one
// tested here is ours.
#undef WriteProfileString

#include <string>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/utf16.h"
#include "settings/profile.h"

namespace {

using namespace ovalith::ini;
using ovalith::platform::Narrow;
using ovalith::platform::Widen;
using namespace std::string_literals;

// A fresh folder whose name no single ANSI code page can spell.
class WideFolder : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH] = {};
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0U);
        m_dir = std::wstring(temp) + L"ovalith \x5F55\x50CF \x00DC\x0431 " +
                std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(m_dir.c_str(), nullptr));
    }
    void TearDown() override {
        WIN32_FIND_DATAW found{};
        const HANDLE h = FindFirstFileW((m_dir + L"\\*").c_str(), &found);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring path = m_dir + L"\\" + found.cFileName;
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            } while (FindNextFileW(h, &found));
            FindClose(h);
        }
        RemoveDirectoryW(m_dir.c_str());
    }
    std::string File(const char* name) const { return Narrow(m_dir) + "\\" + name; }
    void Put(const char* name, const std::string& bytes) const {
        const HANDLE h = CreateFileW(Widen(File(name)).c_str(), GENERIC_WRITE, 0, nullptr,
                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
    }

    std::wstring m_dir;
};

TEST_F(WideFolder, ProfileRoundTripKeepsTheFolderName) {
    const std::string path = File("Config.ini");
    ASSERT_TRUE(WriteProfileString("themes", "Solution", "SimpChinese", path));
    ASSERT_TRUE(WriteProfileString("Language", "language", "1", path));
    // The file is where the wide name says, not under a code-page mangling of it.
    EXPECT_NE(GetFileAttributesW(Widen(path).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadProfileString("themes", "Solution", "", 64, path), "SimpChinese");
    EXPECT_EQ(ReadProfileInt("Language", "language", 0, path), 1);
}

// Windows refuses to replace a file someone holds open: reading a profile,
// even a large one whose index is kept, must not stop another program (or
// this one) from replacing it.
TEST_F(WideFolder, ReadFilesStayReplaceable) {
    const std::string filler = "[Filler]\r\n" + std::string(100 * 1024, ';') + "\r\n";
    for (const std::string& before : {"[S]\r\nk=first\r\n"s, filler + "[S]\r\nk=first\r\n"}) {
        Put("a.ini", before);
        Put("b.ini", "[S]\r\nk=second, longer\r\n");
        ASSERT_EQ(ReadProfileString("S", "k", "", 64, File("a.ini")), "first");
        const ProfileSnapshot snapshot(File("a.ini"));
        EXPECT_TRUE(MoveFileExW(Widen(File("b.ini")).c_str(), Widen(File("a.ini")).c_str(),
                                MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(snapshot.ReadString("S", "k", "", 64), "first");
        EXPECT_EQ(ReadProfileString("S", "k", "", 64, File("a.ini")), "second, longer");
        EXPECT_TRUE(WriteProfileString("S", "k", "third", File("a.ini")));
        EXPECT_EQ(ReadProfileString("S", "k", "", 64, File("a.ini")), "third");
    }
}

TEST_F(WideFolder, OnlyRegularFilesOpenAndOnlyAbsentOnesAreMissing) {
    Put("x.ini", "[S]\r\n");
    const struct {
        std::string path;
        bool open;
        bool missing;
    } cases[] = {
        {File("x.ini"), true, false},
        {File("none.ini"), false, true},
        {File("none\\deeper.ini"), false, true},
        {Narrow(m_dir), false, false},  // a folder
        {"NUL", false, false},          // a device
    };
    for (const auto& c : cases) {
        const ovalith::fileio::ReadOnlyFile file(c.path);
        EXPECT_EQ(file.IsOpen(), c.open) << c.path;
        EXPECT_EQ(file.IsMissing(), c.missing) << c.path;
    }
}

TEST_F(WideFolder, ReadOnlyFileIsRefusedAndKept) {
    const std::string path = File("Config.ini");
    Put("Config.ini", "[themes]\r\nSolution=English\r\n");
    ASSERT_TRUE(SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteProfileString("themes", "Solution", "SimpChinese", path));
    EXPECT_EQ(ReadProfileString("themes", "Solution", "", 64, path), "English");
    // No temporary file is left behind.
    WIN32_FIND_DATAW found{};
    int entries = 0;
    const HANDLE h = FindFirstFileW((m_dir + L"\\*.tmp*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do ++entries;
        while (FindNextFileW(h, &found));
        FindClose(h);
    }
    EXPECT_EQ(entries, 0);
}

TEST(SettingsPaths, DirectoryOfKeepsTheRootsSeparator) {
    const struct {
        const char* path;
        const char* dir;
    } cases[] = {
        {"C:\\Ovalith\\Config.ini", "C:\\Ovalith"},
        {"C:\\Config.ini", "C:\\"},
        {"\\Config.ini", "\\"},
        {"Config.ini", "."},
        {"C:/Ovalith/Config.ini", "C:/Ovalith"},
    };
    for (const auto& c : cases) EXPECT_EQ(ovalith::fileio::DirectoryOf(c.path), c.dir) << c.path;
}

}  // namespace
