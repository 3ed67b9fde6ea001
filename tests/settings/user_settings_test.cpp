// Where the settings file lives: beside the program when the user may write
// there, else in the user's own settings folder, while the language files
// still come from the program's folder. Run as an unprivileged user, for whom
// a read-only folder really is read-only.
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "child_process.h"
#include "settings/language.h"
#include "settings/settings.h"
#include "temp_dir.h"

namespace {

using namespace ovalith;
using ovalith::test::InChild;
using ovalith::test::TempDir;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SetOrUnset(const char* name, const std::string& value) {
    if (value.empty()) {
        ::unsetenv(name);
    } else {
        ::setenv(name, value.c_str(), 1);
    }
}

// In the child: 0 when the settings file is `expected`, the switch to the
// second language is stored (or refused, when `stores` is false) and the
// language file is the program folder's.
int SwitchAndRead(const std::string& programDir, const std::string& expected, bool stores) {
    const SettingsFile settings = SettingsFile::ForProgramIn(programDir);
    if (settings.Path() != expected) return 10;
    std::string error;
    if (settings.StoreLanguage(1, &error) != stores) return 11;
    if (!stores) return error.find(expected) != std::string::npos ? 0 : 12;
    if (settings.LanguageIndex() != 1) return 13;
    InitLanguageFile(programDir);
    return g_strLangFile == programDir + "SimpChinese.lang" ? 0 : 14;
}

TEST(UserSettings, ConfigGoesToTheUsersFolderOnlyWhenTheProgramFolderIsReadOnly) {
    TempDir program;
    TempDir home;  // anyone may create folders in it
    ASSERT_EQ(::chmod(home.Path().c_str(), 0777), 0);
    const std::string dir = program.Path() + "/";
    const std::string h = home.Path();
    struct Case {
        const char* what;
        mode_t programMode;
        std::string xdg, homeVar;
        std::string expected;  // the settings file
        bool stores;
    };
    const Case cases[] = {
        {"writable program folder", 0777, h + "/xdg", h, dir + "Config.ini", true},
        {"read-only: XDG_CONFIG_HOME", 0555, h + "/xdg", h, h + "/xdg/ovalith/Config.ini", true},
        {"read-only: no XDG_CONFIG_HOME", 0555, "", h, h + "/.config/ovalith/Config.ini", true},
        {"read-only: relative XDG_CONFIG_HOME", 0555, "rel", h + "/h2",
         h + "/h2/.config/ovalith/Config.ini", true},
        {"read-only: no user folder at all", 0555, "", "", dir + "Config.ini", false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::chmod(program.Path().c_str(), c.programMode), 0);
        const int code = InChild(
            [&] {
                SetOrUnset("XDG_CONFIG_HOME", c.xdg);
                SetOrUnset("HOME", c.homeVar);
                return SwitchAndRead(dir, c.expected, c.stores);
            },
            true);
        EXPECT_EQ(code, 0) << c.what;
        ASSERT_EQ(::chmod(program.Path().c_str(), 0777), 0);
        if (c.stores) {
            EXPECT_EQ(ReadFile(c.expected),
                      "[themes]\nSolution=SimpChinese\n[Language]\nlanguage=1\n")
                << c.what;
        }
        if (c.programMode != 0777) {
            EXPECT_EQ(program.Listing(), "") << c.what;
        }
        ::unlink(c.expected.c_str());
    }
}

}  // namespace
