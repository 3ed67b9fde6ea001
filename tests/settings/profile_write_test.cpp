// Writing profile files: byte-exact edits, atomic replacement, refusals,
// failure paths that leave the old file intact, and concurrent writers.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "child_process.h"
#include "settings/ini_text.h"
#include "settings/private_profile.h"
#include "temp_dir.h"

namespace {

using namespace ovalith::ini;
using ovalith::test::InChild;
using ovalith::test::TempDir;

struct EditCase {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

TEST(ProfileWrite, EditChangesOnlyTheKeyLine) {
    const std::vector<EditCase> cases = {
        {"replace keeps comments, blanks, spacing",
         "; settings\n[themes]\nSolution = English\n\n"
         "[Language]\nlanguage=0\n",
         "themes", "Solution", "SimpChinese",
         "; settings\n[themes]\nSolution = SimpChinese\n\n[Language]\nlanguage=0\n"},
        {"add key at end of its section, CRLF", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "z", "3",
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"add section at end, no final newline", "[A]\nx=1", "B", "k", "v", "[A]\nx=1\n[B]\nk=v\n"},
        {"add section with CRLF", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"empty file", "", "S", "k", "v", "[S]\nk=v\n"},
        {"add key when section ends the file", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2"},
        {"header only section", "[A]\n[B]\n", "A", "k", "v", "[A]\nk=v\n[B]\n"},
        {"names match without case, spelling kept", "[THEMES]\nSOLUTION=a\n", "themes", "Solution",
         "b", "[THEMES]\nSOLUTION=b\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[A]\r\nx=1\r\n", "A", "x", "2",
         "\xEF\xBB\xBF[A]\r\nx=2\r\n"},
        {"first of duplicate sections", "[A]\nx=1\n[B]\n[A]\nx=9\n", "A", "y", "2",
         "[A]\nx=1\ny=2\n[B]\n[A]\nx=9\n"},
        {"quoted old value replaced", "[A]\nk=\"old\" \n", "A", "k", "new", "[A]\nk=new\n"},
        {"empty old value", "[A]\nk=\n", "A", "k", "1", "[A]\nk=1\n"},
        {"value that would lose blanks is quoted", "", "A", "k", " v ", "[A]\nk=\" v \"\n"},
        {"value that would lose quotes is quoted", "", "A", "k", "'v'", "[A]\nk=\"'v'\"\n"},
        {"trailing comments stay after the new key", "[A]\nx=1\n; old\n\n[B]\n", "A", "y", "2",
         "[A]\nx=1\ny=2\n; old\n\n[B]\n"},
    };
    for (const auto& c : cases) {
        const auto after = ovalith::ini::EditIniText(c.before, c.section, c.key, c.value, "\n");
        ASSERT_TRUE(after.has_value()) << c.what;
        EXPECT_EQ(*after, c.after) << c.what;
        ovalith::ini::IniIndex index(std::make_shared<ovalith::platform::StringSource>(*after));
        EXPECT_EQ(index.Find(c.section, c.key).value_or("<missing>"), c.value) << c.what;
    }
}

TEST(ProfileWrite, CreatesFileAndReadsBack) {
    TempDir dir;
    const std::string path = dir.File("Config.ini");
    ASSERT_TRUE(WriteProfileString("themes", "Solution", "SimpChinese", path));
    ASSERT_TRUE(WriteProfileString("Language", "language", "1", path));
    EXPECT_EQ(dir.Read("Config.ini"), "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n");
    EXPECT_EQ(ReadProfileString("themes", "Solution", "", 64, path), "SimpChinese");
    EXPECT_EQ(ReadProfileInt("Language", "language", 0, path), 1);
    EXPECT_EQ(dir.Listing(), "Config.ini ");
}

TEST(ProfileWrite, KeepsPermissionsAndWritesThroughSymlink) {
    TempDir dir;
    const std::string path = dir.Write("real.ini", "[S]\nk=1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(::symlink(path.c_str(), dir.File("link.ini").c_str()), 0);

    ASSERT_TRUE(WriteProfileString("S", "k", "2", dir.File("link.ini")));
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Read("real.ini"), "[S]\nk=2\n");
}

TEST(ProfileWrite, RefusesWhatCouldNotBeReadBack) {
    TempDir dir;
    const std::string original = "[S]\nk=1\n";
    const std::string path = dir.Write("c.ini", original);
    EXPECT_FALSE(WriteProfileString("S", "k", "1\n[T]\nx=2", path));
    EXPECT_FALSE(WriteProfileString("S", "k", std::string("a\0b", 3), path));
    EXPECT_FALSE(WriteProfileString("S", "a=b", "v", path));
    EXPECT_FALSE(WriteProfileString("S", "; k", "v", path));
    EXPECT_FALSE(WriteProfileString("S", "[k", "v", path));
    EXPECT_FALSE(WriteProfileString("S]x", "k", "v", path));
    EXPECT_FALSE(WriteProfileString("S", "k", "v", ""));
    EXPECT_EQ(dir.Read("c.ini"), original);
}

// 0 when the write gave `expected` and the old value is still readable.
int TryWrite(const std::string& path, bool expected) {
    if (ReadProfileString("S", "k", "", 64, path) != "old") return 10;
    return WriteProfileString("S", "k", "new", path) == expected ? 0 : 11;
}

TEST(ProfileWrite, ReadOnlyFileOrDirectoryFailsAndKeepsFile) {
    struct Case {
        const char* what;
        mode_t dirMode;
        mode_t fileMode;
        bool writes;
    };
    const Case cases[] = {
        {"writable file in writable directory", 0777, 0666, true},
        {"read-only file", 0777, 0444, false},
        {"read-only directory", 0555, 0666, false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("c.ini", "[S]\nk=old\n");
        ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
        ASSERT_EQ(::chmod(dir.Path().c_str(), c.dirMode), 0);
        EXPECT_EQ(InChild([&] { return TryWrite(path, c.writes); }, true), 0) << c.what;
        EXPECT_EQ(dir.Read("c.ini"), c.writes ? "[S]\nk=new\n" : "[S]\nk=old\n") << c.what;
        EXPECT_EQ(dir.Listing(), "c.ini ") << c.what;
    }
}

TEST(ProfileWrite, DiskFullFailsAndKeepsFile) {
    TempDir dir;
    const std::string original = "[S]\nk=old\n; " + std::string(200, 'p') + "\n";
    const std::string path = dir.Write("c.ini", original);
    const int code = InChild(
        [&] {
            // Writes past this size fail as on a full disk, for root too.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64, 64};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 20;
            return TryWrite(path, false);
        },
        false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(dir.Read("c.ini"), original);
    EXPECT_EQ(dir.Listing(), "c.ini ");
}

TEST(ProfileWrite, UnwritablePlacesFail) {
    TempDir dir;
    const std::string file = dir.Write("plain", "x");
    EXPECT_FALSE(WriteProfileString("S", "k", "v", file + "/Config.ini"));
    ::mkdir(dir.File("sub").c_str(), 0700);
    EXPECT_FALSE(WriteProfileString("S", "k", "v", dir.File("sub")));
    EXPECT_FALSE(WriteProfileString("S", "k", "v", "/proc/self/ovalith-test.ini"));
    EXPECT_EQ(dir.Read("plain"), "x");
}

TEST(ProfileWrite, ConcurrentWriterProcessesLoseNoKey) {
    TempDir dir;
    const std::string path = dir.Write("c.ini", "; shared\n[Other]\nkeep=1\n");
    constexpr int kKeysEach = 40;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(gate[1]);
            char byte;
            (void)!::read(gate[0], &byte, 1);  // returns when the parent opens the gate
            bool ok = true;
            for (int i = 0; i < kKeysEach; ++i) {
                const std::string key = "w" + std::to_string(w) + "_" + std::to_string(i);
                ok = WriteProfileString("S", key, std::to_string(i), path) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        writers.push_back(pid);
    }
    ::close(gate[0]);
    ::close(gate[1]);  // both writers start at once
    for (const pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < 2; ++w) {
        for (int i = 0; i < kKeysEach; ++i) {
            const std::string key = "w" + std::to_string(w) + "_" + std::to_string(i);
            EXPECT_EQ(ReadProfileString("S", key, "lost", 64, path), std::to_string(i)) << key;
        }
    }
    EXPECT_EQ(ReadProfileString("Other", "keep", "", 64, path), "1");
    EXPECT_EQ(dir.Read("c.ini").rfind("; shared\n[Other]\nkeep=1\n[S]\n", 0), 0u);
    EXPECT_EQ(dir.Listing(), "c.ini ");
}

}  // namespace
