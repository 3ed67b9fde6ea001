// Plans and commands that use none of the site-planning columns or options print
// byte for byte what the fixtures in compat/expected hold, which were taken from the
// calculator before those columns and options existed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;

TEST(CalcCompatibility, EveryFixtureCommandPrintsItsFixture) {
    const fs::path dir = OVALITH_COMPAT_DIR;
    char pattern[] = "/tmp/ovalith-compat.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path out = fs::path(pattern) / "out";
    std::ifstream commands(dir / "commands.txt");
    std::string line;
    int run = 0;
    while (std::getline(commands, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string name = line.substr(0, tab);
        const std::string command = "cd '" + dir.string() + "' && '" OVALITH_CALC_PATH "' " +
                                    line.substr(tab + 1) + " >'" + out.string() + "'";
        const int raw = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << name;
        EXPECT_TRUE(ReadWholeFile(out) == ReadWholeFile(dir / "expected" / (name + ".out")))
            << name;
        ++run;
    }
    fs::remove_all(pattern);
    // An unreadable or emptied list would otherwise pass without comparing anything.
    EXPECT_GT(run, 0);
}

}  // namespace
