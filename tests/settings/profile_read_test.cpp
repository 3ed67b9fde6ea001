// Reading profile files: what hand-edited INI files give back, truncation,
// integers, hostile bytes, the large-file index and snapshots.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/private_profile.h"
#include "temp_dir.h"

namespace {

using namespace ovalith::ini;
using ovalith::test::TempDir;
using namespace std::string_literals;

constexpr char kMissing[] = "<default>";

struct ReadCase {
    const char* what;
    std::string content;
    const char* section;
    const char* key;
    std::string expected;  // kMissing when the default must come back
};

TEST(ProfileRead, IniFileContentsGiveExpectedValues) {
    const std::vector<ReadCase> cases = {
        {"plain", "[S]\nk=v\n", "S", "k", "v"},
        {"names ignore ASCII case", "[string]\nCALC.DAYS=x\n", "String", "Calc.Days", "x"},
        {"blanks around names and values", "  [ S ]  \n \t k \t= v v \t\n", "S", "k", "v v"},
        {"lookup names are trimmed too", "[S]\nk=v\n", " S ", " k ", "v"},
        {"double quotes stripped", "[S]\nk=\"  v  \"\n", "S", "k", "  v  "},
        {"single quotes stripped", "[S]\nk='v'\n", "S", "k", "v"},
        {"unmatched quotes kept", "[S]\nk=\"v'\n", "S", "k", "\"v'"},
        {"lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
        {"only one pair stripped", "[S]\nk=\"\"v\"\"\n", "S", "k", "\"v\""},
        {"comment line", "[S]\n;k=v\n", "S", "k", kMissing},
        {"indented comment", "[S]\n  ; k=v\n", "S", "k", kMissing},
        {"semicolon inside a value", "[S]\nk=v ; note\n", "S", "k", "v ; note"},
        {"CRLF", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        {"no final newline", "[S]\nk=v", "S", "k", "v"},
        {"first key wins", "[S]\nk=1\nK=2\n", "S", "k", "1"},
        {"first section wins", "[S]\na=1\n[T]\n[s]\nb=2\n", "S", "b", kMissing},
        {"first section still read", "[S]\na=1\n[T]\n[s]\na=2\n", "S", "a", "1"},
        {"key in its own section only", "[A]\nk=1\n[B]\nk=2\n", "B", "k", "2"},
        {"inner spaces in key", "[String]\nCalc.Camera num=Cameras\n", "String", "Calc.Camera num",
         "Cameras"},
        {"slash in key", "[String]\nCalc.P/N=Standard\n", "String", "Calc.P/N", "Standard"},
        {"key before any section", "k=v\n[S]\n", "S", "k", kMissing},
        {"empty value is a value", "[S]\nk=\n", "S", "k", ""},
        {"empty key", "[S]\n=v\n", "S", "", "v"},
        {"header without bracket", "[S\nk=v\n", "S", "k", "v"},
        {"text after header ignored", "[S] ; c\nk=v\n", "S", "k", "v"},
        {"line without '='", "[S]\nk\n", "S", "k", kMissing},
        {"'=' inside a value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"UTF-8 text passes through", "[String]\nGB=\xE5\x90\x89\xE5\xAD\x97\n", "String", "GB",
         "\xE5\x90\x89\xE5\xAD\x97"},
        {"value ends at a NUL byte", "[S]\nk=a\0b\n"s, "S", "k", "a"},
        {"missing section", "[S]\nk=v\n", "T", "k", kMissing},
        {"empty file", "", "S", "k", kMissing},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.Write("case.ini", c.content);
        EXPECT_EQ(ReadProfileString(c.section, c.key, kMissing, 300, path), c.expected) << c.what;
    }
}

TEST(ProfileRead, MissingFileGivesDefault) {
    TempDir dir;
    EXPECT_EQ(ReadProfileString("S", "k", "dflt", 64, dir.File("absent.ini")), "dflt");
    EXPECT_EQ(ReadProfileString("S", "k", "dflt", 64, ""), "dflt");
    EXPECT_EQ(ReadProfileInt("S", "k", 42, dir.File("absent.ini")), 42);
}

TEST(ProfileRead, ResultKeepsAtMostBufferSizeMinusOneBytes) {
    TempDir dir;
    const std::string path = dir.Write("t.ini", "[S]\nk=" + std::string(350, 'x') + "\n");
    EXPECT_EQ(ReadProfileString("S", "k", "", 300, path), std::string(299, 'x'));
    EXPECT_EQ(ReadProfileString("S", "k", "", 4, path), "xxx");
    EXPECT_EQ(ReadProfileString("S", "k", "", 1, path), "");
    EXPECT_EQ(ReadProfileString("S", "k", "", 0, path), "");
    EXPECT_EQ(ReadProfileString("S", "absent", "default", 4, path), "def");
}

TEST(ProfileRead, IntegersParseLeadingDecimalDigits) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"7", 7},
        {"-3", -3},
        {"+5", 5},
        {" 12abc", 12},
        {"abc", 0},
        {"\"1\"", 1},
        {"0x10", 0},
        {"", 99},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    TempDir dir;
    for (const auto& [value, expected] : cases) {
        const std::string path = dir.Write("i.ini", "[Language]\nlanguage=" + value + "\n");
        EXPECT_EQ(ReadProfileInt("Language", "language", 99, path), expected) << value;
    }
    const std::string path = dir.Write("i.ini", "[Language]\nother=1\n");
    EXPECT_EQ(ReadProfileInt("Language", "language", 99, path), 99);
}

TEST(ProfileRead, HostileFilesGiveDefaultsWithoutHanging) {
    TempDir dir;
    std::string binary;
    for (int i = 0; i < 4096; ++i) binary.push_back(static_cast<char>(i * 7919 % 256));
    const std::string hugeLine = "[S]\nk=" + std::string(3 << 20, 'y');
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    ::mkdir(dir.File("subdir").c_str(), 0700);

    EXPECT_EQ(ReadProfileString("S", "k", "d", 64, dir.Write("bin", binary)), "d");
    EXPECT_EQ(ReadProfileString("S", "k", "d", 64, dir.Write("huge", hugeLine)),
              std::string(63, 'y'));
    EXPECT_EQ(ReadProfileString("S", "k", "d", 64, dir.File("fifo")), "d");
    EXPECT_EQ(ReadProfileString("S", "k", "d", 64, dir.File("subdir")), "d");
}

// Repeated keys must not make indexing slow (each repeat used to lengthen one
// probe chain) and the first line still wins.
TEST(ProfileRead, ManyRepeatsOfOneKeyStayFast) {
    TempDir dir;
    std::string text = "[String]\nk=first\n";
    for (int i = 0; i < 200000; ++i) text += "K=later\n";
    const std::string path = dir.Write("repeats.lang", text + "other=1\n");
    EXPECT_EQ(ReadProfileString("String", "k", "", 300, path), "first");
    EXPECT_EQ(ReadProfileString("String", "other", "", 300, path), "1");
}

// A large file is indexed once; a rewrite in place must still be seen, even
// when it keeps the size and puts the modification time back.
TEST(ProfileRead, LargeFileIndexNoticesInPlaceRewrite) {
    TempDir dir;
    const std::string filler = "[Filler]\n" + std::string(100 * 1024, ';') + "\n";
    const std::string path = dir.Write("big.lang", filler + "[String]\nk=aaaa\n");
    ASSERT_EQ(ReadProfileString("String", "k", "", 300, path), "aaaa");

    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    // File times advance in clock ticks of a few milliseconds; step past one so
    // the status-change time differs, as it does for any real later edit.
    ::usleep(30000);
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const off_t offset = static_cast<off_t>(filler.size() + std::string("[String]\nk=").size());
    ASSERT_EQ(::pwrite(fd, "bbbb", 4, offset), 4);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::futimens(fd, times), 0);
    ::close(fd);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    EXPECT_EQ(ReadProfileString("String", "k", "", 300, path), "bbbb");
}

// A snapshot answers from the file as it was when taken, whatever happens to
// the file afterwards; plain reads see the change.
TEST(ProfileRead, SnapshotKeepsTheFileAsItWasWhenTaken) {
    TempDir dir;
    const std::string path = dir.Write("s.ini", "[S]\ntext=old\nnumber=7\n");
    const ProfileSnapshot snapshot(path);
    dir.Write("s.ini", "[S]\ntext=new\nnumber=8\n");
    EXPECT_EQ(snapshot.ReadString("S", "text", "", 300), "old");
    EXPECT_EQ(snapshot.ReadInt("S", "number", 0), 7);
    EXPECT_EQ(snapshot.ReadString("S", "text", "", 3), "ol");
    EXPECT_EQ(snapshot.ReadString("S", "none", "def", 300), "def");
    EXPECT_EQ(ReadProfileString("S", "text", "", 300, path), "new");

    const ProfileSnapshot missing(dir.File("none.ini"));
    EXPECT_EQ(missing.ReadString("S", "text", "def", 300), "def");
    EXPECT_EQ(missing.ReadInt("S", "number", -1), -1);
}

}  // namespace
