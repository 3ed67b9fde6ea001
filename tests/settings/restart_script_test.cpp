// The shipped restart script under the faults a careful reviewer tries: a
// program folder whose name ends in a line break, tools planted in the
// current folder with "." in PATH, and the program gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "settings/restart.h"
#include "tests/settings/temp_dir.h"

namespace ovalith {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// A program that notes in marker that it ran.
void PlantProgram(const std::string& path, const std::string& marker) {
    TempDir scratch;
    scratch.Write("p", "#!/bin/sh\necho ran > '" + marker + "'\n");
    fs::copy_file(scratch.File("p"), path, fs::copy_options::overwrite_existing);
    ::chmod(path.c_str(), 0755);
}

// Waits up to 5 s for path to appear (the program is started in the background).
bool Appears(const std::string& path) {
    for (int i = 0; i < 250; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

class ShippedScript : public ::testing::Test {
protected:
    void SetUp() override {
        m_cwd = fs::current_path();
        const char* path = std::getenv("PATH");
        m_path = path != nullptr ? path : "";
    }
    void TearDown() override {
        fs::current_path(m_cwd);
        ::setenv("PATH", m_path.c_str(), 1);
    }
    // A program folder named name inside base, holding the shipped script.
    std::string ProgramFolder(const std::string& name) {
        const std::string dir = base.File(name) + "/";
        fs::create_directory(dir);
        fs::copy_file(std::string(OVALITH_DIST_DIR) + "/" + kRestartScriptName,
                      dir + kRestartScriptName);
        return dir;
    }
    TempDir base;

private:
    fs::path m_cwd;
    std::string m_path;
};

TEST_F(ShippedScript, StartsTheProgramInItsOwnFolderExactly) {
    // "nl" beside "nl\n": the script must not cut the line break off.
    const std::string dir = ProgramFolder("nl\n");
    fs::create_directory(base.File("nl"));
    PlantProgram(base.File("nl") + "/Ovalith", base.File("wrong program ran"));
    PlantProgram(dir + "Ovalith", base.File("program ran"));
    // Tools planted in the current folder, which PATH names first.
    PlantProgram(base.File("setsid"), base.File("planted setsid ran"));
    PlantProgram(base.File("dirname"), base.File("planted dirname ran"));
    fs::current_path(base.Path());
    ::setenv("PATH", (".:" + std::string(std::getenv("PATH"))).c_str(), 1);

    std::string tried;
    EXPECT_EQ(RestartProgram(dir, &tried), RestartKind::Script);
    EXPECT_EQ(tried, dir + kRestartScriptName);
    EXPECT_TRUE(Appears(base.File("program ran")));
    EXPECT_FALSE(fs::exists(base.File("wrong program ran")));
    EXPECT_FALSE(fs::exists(base.File("planted setsid ran")));
    EXPECT_FALSE(fs::exists(base.File("planted dirname ran")));
}

TEST_F(ShippedScript, FailsWhenTheProgramIsGone) {
    const std::string dir = ProgramFolder("program");
    std::string tried;
    EXPECT_EQ(RestartProgram(dir, &tried), RestartKind::Failed);
    EXPECT_EQ(tried, dir + kRestartScriptName);
}

}  // namespace
}  // namespace ovalith
