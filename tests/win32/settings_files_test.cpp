// The settings files on Windows: a program folder named in any script, a
// file replaced while it is read, writes the file system refuses, files saved
// as UTF-16 ("Unicode" in Windows editors), the temporaries a killed writer
// left behind, and a write cut short by Ctrl-C.
#include <windows.h>
// windows.h maps the platform's own profile call onto this name; the one
// tested here is ours.
#undef WriteProfileString

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/file_replacement.h"
#include "platform/utf16.h"
#include "settings/private_profile.h"
#include "settings/text_encoding.h"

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
    std::string Get(const char* name) const {
        const HANDLE h = CreateFileW(Widen(File(name)).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return "(missing)";
        std::string bytes(1 << 16, '\0');
        DWORD got = 0;
        ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
        CloseHandle(h);
        bytes.resize(got);
        return bytes;
    }
    bool Exists(const char* name) const {
        return GetFileAttributesW(Widen(File(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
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
        const ovalith::platform::ReadOnlyFile file(c.path);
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

// A language file and Config.ini saved as UTF-16 with a byte-order mark, in
// either order: the texts read as UTF-8, and a write keeps the file UTF-16 in
// its byte order with every other line as it was.
TEST_F(WideFolder, Utf16FilesReadAndStayInTheirEncoding) {
    using ovalith::ini::TextEncoding;
    for (const TextEncoding encoding : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        SCOPED_TRACE(encoding == TextEncoding::Utf16Le ? "UTF-16 LE" : "UTF-16 BE");
        const auto utf16 = [encoding](const std::string& text) {
            return ovalith::ini::Utf8ToUtf16(text, encoding);
        };
        Put("English.lang", utf16("[String]\r\nOvalith=Ovalith \xE5\xBD\x95\xE5\x83\x8F 𝄞\r\n"));
        EXPECT_EQ(ReadProfileString("String", "Ovalith", "", 64, File("English.lang")),
                  "Ovalith \xE5\xBD\x95\xE5\x83\x8F 𝄞");

        Put("Config.ini", utf16("; notes \xC3\xBC\r\n[themes]\r\nSolution=English\r\n"
                                "[Language]\r\nlanguage=0\r\n"));
        const ProfileEntry both[] = {{"themes", "Solution", "SimpChinese"},
                                     {"Language", "language", "1"}};
        ASSERT_TRUE(WriteProfileStrings(both, File("Config.ini")));
        EXPECT_EQ(Get("Config.ini"),
                  utf16("; notes \xC3\xBC\r\n[themes]\r\nSolution=SimpChinese\r\n"
                        "[Language]\r\nlanguage=1\r\n"));
        EXPECT_EQ(ReadProfileInt("Language", "language", 0, File("Config.ini")), 1);
    }
}

// A writer killed between creating its temporary and the rename leaves
// ".ovalith-PID-N.tmp" in the folder. The first replacement there removes the
// ones made before this process began; a temporary made since (another
// program may be writing it now) and every other file stay.
TEST_F(WideFolder, StaleTemporariesGoAndEverythingElseStays) {
    const DWORD ours = GetCurrentProcessId();
    const std::string fresh = ".ovalith-" + std::to_string(ours) + "-900.tmp";
    const struct {
        std::string name;
        bool old;        // made before this process began
        bool directory;  // a folder of the same naming
        bool removed;
    } cases[] = {
        {".ovalith-4000000000-0.tmp", true, false, true},  // a writer that is gone
        {".ovalith-" + std::to_string(ours) + "-901.tmp", true, false, true},  // a reused id
        {".ovalith-4000000000-1.tmp", false, false, false},  // made after our start
        {fresh, false, false, false},
        {".ovalith-4000000000-2.tmp", true, true, false},
        {".ovalith-notes.txt", true, false, false},
        {"Config.ini.tmp-12-3", true, false, false},
        {"other.tmp", true, false, false},
    };
    FILETIME created{}, exited{}, kernel{}, user{};
    ASSERT_TRUE(GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user));
    ULARGE_INTEGER before{};
    before.LowPart = created.dwLowDateTime;
    before.HighPart = created.dwHighDateTime;
    before.QuadPart -= 3600ULL * 10000000ULL;  // an hour before this process began
    const FILETIME hourBefore{before.LowPart, before.HighPart};
    for (const auto& c : cases) {
        const std::wstring path = Widen(File(c.name.c_str()));
        if (c.directory) {
            ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        } else {
            Put(c.name.c_str(), "partial");
        }
        if (!c.old) continue;
        const HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE) << c.name;
        EXPECT_TRUE(SetFileTime(h, &hourBefore, nullptr, &hourBefore)) << c.name;
        CloseHandle(h);
    }

    ASSERT_TRUE(WriteProfileString("themes", "Solution", "SimpChinese", File("Config.ini")));
    for (const auto& c : cases) EXPECT_EQ(Exists(c.name.c_str()), !c.removed) << c.name;
    EXPECT_EQ(Get(fresh.c_str()), "partial");
    RemoveDirectoryW(Widen(File(".ovalith-4000000000-2.tmp")).c_str());
}

// Ctrl-C, Ctrl-Break or the console closed while a file is being replaced: the default
// handler ends the process without destructors. The temporary goes with the process, and
// the file keeps its old contents.
TEST_F(WideFolder, AWriteCutShortByCtrlCLeavesTheFileAndNoTemporary) {
    Put("report.html", "old");
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0U);
    std::wstring program = self;
    program =
        program.substr(0, program.find_last_of(L"\\/") + 1) + L"ovalith_interrupted_write.exe";
    std::wstring command = L"\"" + program + L"\" \"" + Widen(File("report.html")) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60'000), WAIT_OBJECT_0);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    EXPECT_EQ(Get("report.html"), "old");
    std::vector<std::string> left;
    WIN32_FIND_DATAW found{};
    const HANDLE h = FindFirstFileW((m_dir + L"\\*").c_str(), &found);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L".." && name != L"report.html") left.push_back(Narrow(name));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    EXPECT_EQ(left, std::vector<std::string>{});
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
    for (const auto& c : cases) EXPECT_EQ(ovalith::platform::DirectoryOf(c.path), c.dir) << c.path;
}

}  // namespace
