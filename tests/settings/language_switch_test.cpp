// Storing a language choice in Config.ini, and the restart script: only the
// one beside the program runs, as a file given to the shell, waited for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/restart.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace {

using namespace ovalith;
using ovalith::test::TempDir;

TEST(LanguageSwitch, StoresStemAndIndexKeepingOtherContent) {
    struct Case {
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {0,
         "; mine\n[themes]\nSolution=English\nColour=blue\n[Language]\nlanguage=0\n[Other]\nx=1\n"},
        {1,
         "; "
         "mine\n[themes]\nSolution=SimpChinese\nColour=blue\n[Language]\nlanguage=1\n[Other]\nx="
         "1\n"},
        {-1,
         "; mine\n[themes]\nSolution=SimpChinese\nColour=blue\n[Language]\nlanguage=-1\n[Other]"
         "\nx=1\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("Config.ini",
                  "; mine\n[themes]\nSolution=X\nColour=blue\n[Language]\nlanguage=7\n"
                  "[Other]\nx=1\n");
        std::string error;
        EXPECT_TRUE(SettingsFile(dir.Path() + "/").StoreLanguage(c.index, &error))
            << c.index << error;
        EXPECT_EQ(dir.Read("Config.ini"), c.expected) << c.index;
    }
}

TEST(LanguageSwitch, CreatesMissingFileSolutionFirst) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(SettingsFile(dir.Path() + "/").StoreLanguage(1, &error));
    EXPECT_EQ(dir.Read("Config.ini"), "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n");
}

TEST(LanguageSwitch, FailedWriteNamesFileAndReason) {
    TempDir dir;
    // A folder where the file should be cannot be written, not even by root.
    std::filesystem::create_directory(dir.File("Config.ini"));
    std::string error;
    EXPECT_FALSE(SettingsFile(dir.Path() + "/").StoreLanguage(1, &error));
    EXPECT_NE(error.find(dir.File("Config.ini")), std::string::npos) << error;
    EXPECT_NE(error.find("\" is a folder."), std::string::npos) << error;
    const std::string missing = dir.Path() + "/no such folder/";
    EXPECT_FALSE(SettingsFile(missing).StoreLanguage(0, &error));
    EXPECT_NE(error.find("\" is in a folder that does not exist."), std::string::npos) << error;
}

// The script records its own path and the folder it was run from.
std::string Script(const std::string& marker) {
    return "echo \"$0\" > '" + marker + "'\nsleep 0.2\necho done >> '" + marker + "'\n";
}

TEST(Restart, RunsOnlyTheScriptBesideTheProgramAndWaitsForIt) {
    TempDir program, elsewhere;
    program.Write(kRestartScriptName, Script(program.File("ran")));
    elsewhere.Write(kRestartScriptName, Script(elsewhere.File("ran")));
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    const RestartKind kind = RestartProgram(program.Path() + "/");
    std::filesystem::current_path(cwd);
    EXPECT_EQ(kind, RestartKind::Script);
    // Waited for: the line written after the pause is there already.
    EXPECT_EQ(program.Read("ran"), program.File(kRestartScriptName) + "\ndone\n");
    EXPECT_EQ(elsewhere.Read("ran"), "<missing>");
}

TEST(Restart, ScriptPathIsAnArgumentNotACommand) {
    // A folder name with shell syntax in it must reach the shell as one path.
    TempDir base;
    const auto cwd = std::filesystem::current_path();
    const std::string dir = base.File("a b;touch INJECTED;'$(x)'") + "/";
    std::filesystem::create_directory(dir);
    std::filesystem::current_path(base.Path());
    const std::string marker = base.File("ran");
    {
        TempDir scratch;
        scratch.Write("s", Script(marker));
        std::filesystem::copy_file(scratch.File("s"), dir + kRestartScriptName);
    }
    EXPECT_EQ(RestartProgram(dir), RestartKind::Script);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(base.Read("ran"), dir + kRestartScriptName + "\ndone\n");
    EXPECT_FALSE(std::filesystem::exists(base.File("INJECTED")));
}

}  // namespace
