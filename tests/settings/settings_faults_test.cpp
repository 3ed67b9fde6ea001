// The settings files under faults: the two keys of a language switch in one
// replacement even when the writer is killed, Config.ini and language files in
// UTF-16, language files of absurd size in bounded memory, a Config.ini that is
// not a regular file, and the restart that cannot be started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/ini_text.h"
#include "settings/private_profile.h"
#include "settings/restart.h"
#include "settings/settings.h"
#include "settings/text_encoding.h"
#include "tests/settings/temp_dir.h"

namespace ovalith {
namespace {

using test::TempDir;

// Runs StoreLanguage(1) in a traced child and kills it with SIGKILL on its return from the
// first rename, before it runs another instruction: whatever a second write would have
// changed, it never happens. Returns the number of renames the child made (1), or -1 when
// the child could not be traced.
int KillAtFirstReplacement(const TempDir& dir) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        std::string error;
        SettingsFile(dir.Path() + "/").StoreLanguage(1, &error);
        ::_exit(0);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status) ||
        ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    int renames = 0;
    unsigned long long call = 0;  // the system call the child is in
    while (renames == 0 && ::ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr) == 0 &&
           ::waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) continue;
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
            call = info.entry.nr;
        } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && info.exit.rval == 0 &&
                   (call == SYS_rename || call == SYS_renameat || call == SYS_renameat2)) {
            ++renames;
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return renames;
}

TEST(LanguageSwitchFaults, KilledAtTheFirstReplacementBothKeysOrNeither) {
    for (const bool existing : {true, false}) {
        const TempDir dir;
        if (existing)
            dir.Write("Config.ini", "[themes]\nSolution=English\n[Language]\nlanguage=0\n");
        ASSERT_EQ(KillAtFirstReplacement(dir), 1);
        EXPECT_EQ(dir.Read("Config.ini"),
                  "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n");
        EXPECT_EQ(dir.Listing(), "Config.ini ");
    }
}

struct Utf16Case {
    const char* name;
    ini::TextEncoding encoding;
};

class Utf16Files : public ::testing::TestWithParam<Utf16Case> {};

TEST_P(Utf16Files, AreReadAndWrittenBackInTheirEncoding) {
    const TempDir dir;
    const ini::TextEncoding encoding = GetParam().encoding;
    const std::string text = "; 语言\r\n[String]\r\nCalc.Days=录像天数 𝄞\r\n";
    dir.Write("lang.lang", ini::Utf8ToUtf16(text, encoding));
    EXPECT_EQ(ini::ReadProfileString("String", "Calc.Days", "", 300, dir.File("lang.lang")),
              "录像天数 𝄞");
    // Large enough to be indexed and cached.
    dir.Write("big.lang",
              ini::Utf8ToUtf16(text + std::string(70000, ';') + "\r\n[X]\r\nk=v\r\n", encoding));
    EXPECT_EQ(ini::ReadProfileString("X", "k", "", 300, dir.File("big.lang")), "v");

    dir.Write("Config.ini",
              ini::Utf8ToUtf16("[themes]\r\nSolution=English\r\n; 注释\r\n", encoding));
    std::string error;
    ASSERT_TRUE(SettingsFile(dir.Path() + "/").StoreLanguage(1, &error)) << error;
    EXPECT_EQ(dir.Read("Config.ini"),
              ini::Utf8ToUtf16("[themes]\r\nSolution=SimpChinese\r\n; 注释\r\n[Language]\r\n"
                               "language=1\r\n",
                               encoding));
    EXPECT_EQ(SettingsFile(dir.Path() + "/").LanguageStem(), "SimpChinese");
}

INSTANTIATE_TEST_SUITE_P(ByteOrder, Utf16Files,
                         ::testing::Values(Utf16Case{"LittleEndian", ini::TextEncoding::Utf16Le},
                                           Utf16Case{"BigEndian", ini::TextEncoding::Utf16Be}),
                         [](const auto& param) { return std::string(param.param.name); });

// Peak memory of a child that reads a key from path, in MiB; the value read
// is written to out.
long PeakMiBReading(const std::string& path, const std::string& out) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string value = ini::ReadProfileString("String", "k", "none", 1 << 20, path);
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        (void)::write(fd, value.data(), value.size());
        ::close(fd);
        ::_exit(0);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss / 1024 : -1;
}

struct HugeCase {
    const char* name;
    std::string head;  // the file's first bytes; the rest up to 1 GiB is NUL
    const char* value;
};

class HugeLanguageFiles : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeLanguageFiles, AreReadInBoundedMemory) {
    const TempDir dir;
    const std::string path = dir.Write("huge.lang", GetParam().head);
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);  // sparse: no disk needed
    const long peak = PeakMiBReading(path, dir.File("value"));
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 400) << "MiB to read a 1 GiB file";
    EXPECT_EQ(dir.Read("value"), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    OneLine, HugeLanguageFiles,
    ::testing::Values(
        HugeCase{"Utf8", "[String]\nk=", ""}, HugeCase{"Utf8KeyAfter", "[String]\nx=", "none"},
        HugeCase{"Utf16", ini::Utf8ToUtf16("[String]\nk=v\n", ini::TextEncoding::Utf16Le), "v"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ProfileLines, ALineIsReadUpToItsLimit) {
    const TempDir dir;
    const std::string path =
        dir.Write("long.ini", "[S]\nk=" + std::string(ini::kMaxLineBytes * 2, 'x') + "\nnext=1\n");
    EXPECT_EQ(ini::ReadProfileString("S", "k", "", ini::kMaxLineBytes * 4, path),
              std::string(ini::kMaxLineBytes - 2, 'x'));
    EXPECT_EQ(ini::ReadProfileInt("S", "next", 0, path), 1);
}

struct NotAFileCase {
    const char* name;
    bool (*make)(const std::string& at);  // false: the thing could not be made
    const char* reason;
};

class ConfigNotAFile : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(ConfigNotAFile, SaysWhatItIsAndKeepsIt) {
    const TempDir dir;
    ASSERT_TRUE(GetParam().make(dir.File("thing")))
        << "cannot run: making the " << GetParam().name << " needs root";
    ASSERT_EQ(::symlink("thing", dir.File("Config.ini").c_str()), 0);
    std::string error;
    EXPECT_FALSE(SettingsFile(dir.Path() + "/").StoreLanguage(1, &error));
    EXPECT_NE(error.find("\"" + dir.File("Config.ini") + "\" " + GetParam().reason),
              std::string::npos)
        << error;
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File("thing").c_str(), &st), 0);
    EXPECT_FALSE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.Listing(), "Config.ini thing ");
}

INSTANTIATE_TEST_SUITE_P(
    Kind, ConfigNotAFile,
    ::testing::Values(
        NotAFileCase{"Device",
                     [](const std::string& at) {
                         // A char device like /dev/null, made in the scratch folder (root only).
                         return ::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
                     },
                     "is not a regular file"},
        NotAFileCase{"Fifo", [](const std::string& at) { return ::mkfifo(at.c_str(), 0644) == 0; },
                     "is not a regular file"},
        NotAFileCase{"Folder", [](const std::string& at) { return ::mkdir(at.c_str(), 0755) == 0; },
                     "is a folder"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace ovalith
