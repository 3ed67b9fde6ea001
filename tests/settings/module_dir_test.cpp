// The program directory: the pure split of an executable path, and the
// directory of the running test program.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "settings/module_dir.h"
#include "temp_dir.h"

namespace {

using namespace ovalith;

struct SplitCase {
    const char* path;
    char separator;
    const char* expected;
};

TEST(ModuleDir, SplitKeepsDriveAndDirectory) {
    const std::vector<SplitCase> cases = {
        {"D:\\Tools\\Ovalith.exe", '\\', "D:\\Tools\\"},
        {"D:\\Ovalith.exe", '\\', "D:\\"},
        {"\\\\server\\share\\calc\\Ovalith.exe", '\\', "\\\\server\\share\\calc\\"},
        {"c:/Tools/Ovalith.exe", '\\', "c:/Tools/\\"},  // a forward slash gets a backslash added
        {"D:\\Tools/Sub\\Ovalith.exe", '\\', "D:\\Tools/Sub\\"},
        {"C:Ovalith.exe", '\\', "C:\\"},
        {"1:\\x\\Ovalith.exe", '\\', "1:\\x\\"},  // no drive letter: all directory
        {"/usr/local/bin/ovalith", '/', "/usr/local/bin/"},
        {"/ovalith", '/', "/"},
        {"/opt/o v/ä/bin/Ovalith", '/', "/opt/o v/ä/bin/"},
        {"/opt/dir\\name/Ovalith", '/', "/opt/dir\\name/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ModuleDirOf(c.path, c.separator), c.expected) << c.path;
    }
}

TEST(ModuleDir, IsTheRunningProgramsDirectoryAndStaysPut) {
    const std::string expected =
        std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
    const std::string first = GetModuleDir();
    EXPECT_EQ(first, expected);
    EXPECT_EQ(ModuleDir, expected);

    const auto cwd = std::filesystem::current_path();
    ovalith::test::TempDir elsewhere;
    std::filesystem::current_path(elsewhere.Path());
    EXPECT_EQ(GetModuleDir(), first);
    std::filesystem::current_path(cwd);
}

// Started through a symbolic link in another directory, the program still
// finds the directory where it really lies.
TEST(ModuleDir, ResolvesSymlinkToTheExecutable) {
    ovalith::test::TempDir dir;
    const std::string link = dir.File("linked-probe");
    ASSERT_EQ(::symlink(OVALITH_PROBE_PATH, link.c_str()), 0);
    FILE* pipe = ::popen(link.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    EXPECT_EQ(::pclose(pipe), 0);
    const std::string expected =
        std::filesystem::canonical(OVALITH_PROBE_PATH).parent_path().string() + "/";
    EXPECT_EQ(std::string(buffer, n), expected);
}

}  // namespace
