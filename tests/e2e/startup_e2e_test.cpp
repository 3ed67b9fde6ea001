// The built executable as a user meets it: on a real X server its window
// appears and Esc ends the process; without a display it says so in one
// line and exits cleanly. At twice the scale the window is twice the size
// (the texts fitting it are checked at both scales by the ui tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/e2e/xsession.h"

namespace {

using namespace ovalith_x;

const char* const kExe = OVALITH_EXE;

TEST(StartupE2E, WindowAppearsAndEscEndsTheProcess) {
    ASSERT_TRUE(HaveProgram("Xvfb") && HaveProgram("xdotool"))
        << "cannot run: Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
    Xvfb x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    const pid_t pid = Spawn({kExe}, {{"DISPLAY", x.Display()},
                                     {"QT_QPA_PLATFORM", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt}});
    ASSERT_GT(pid, 0);
    const std::string window = WaitForWindow(x.Display(), "^Ovalith", 30);
    if (window.empty()) KillAndReap(pid);
    ASSERT_FALSE(window.empty()) << "no Ovalith window";
    const auto status = CloseWithKey(x.Display(), window, pid, "Escape", 15);
    if (!status) KillAndReap(pid);
    ASSERT_TRUE(status.has_value()) << "process still running after Esc";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The window's size on the X server, in device pixels, at a Qt scale factor.
std::pair<int, int> WindowSizeAtScale(const std::string& display, const char* scale) {
    const pid_t pid = Spawn({kExe}, {{"DISPLAY", display},
                                     {"QT_SCALE_FACTOR", scale},
                                     {"QT_QPA_PLATFORM", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt}});
    const std::string window = WaitForWindow(display, "^Ovalith", 30);
    const Output o = window.empty() ? Output{}
                                    : Run({"xdotool", "getwindowgeometry", "--shell", window},
                                          {{"DISPLAY", display}}, 10);
    KillAndReap(pid);
    const auto value = [&](const std::string& key) {
        const auto at = o.out.find(key + "=");
        return at == std::string::npos ? 0 : std::atoi(o.out.c_str() + at + key.size() + 1);
    };
    return {value("WIDTH"), value("HEIGHT")};
}

TEST(StartupE2E, TwiceTheScaleGivesTwiceTheWindow) {
    ASSERT_TRUE(HaveProgram("Xvfb") && HaveProgram("xdotool"))
        << "cannot run: Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
    Xvfb x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    const auto [w1, h1] = WindowSizeAtScale(x.Display(), "1");
    const auto [w2, h2] = WindowSizeAtScale(x.Display(), "2");
    ASSERT_GT(w1, 0) << "no window at scale 1";
    ASSERT_GT(w2, 0) << "no window at scale 2";
    EXPECT_NEAR(w2, 2 * w1, 2);
    EXPECT_NEAR(h2, 2 * h1, 2);
}

// A display number no X server has: neither its socket nor its lock file exists (a server,
// Xvfb -displayfd included, takes the lock before it listens, and picks from the lowest
// free number up, so the search from the top does not meet one starting now).
std::string UnusedDisplay() {
    for (int n = 4095; n > 100; --n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) &&
            !std::filesystem::exists("/tmp/.X" + number + "-lock")) {
            return ":" + number;
        }
    }
    return {};
}

TEST(StartupE2E, NoDisplaySaysSoInOneLineAndExitsCleanly) {
    const std::string unused = UnusedDisplay();
    ASSERT_FALSE(unused.empty()) << "every display number from 101 to 4095 is taken";
    struct Case {
        const char* name;
        EnvChanges env;
    };
    const Case cases[] = {
        {"unset",
         {{"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"QT_QPA_PLATFORM", std::nullopt}}},
        {"unreachable",
         {{"DISPLAY", unused},
          {"WAYLAND_DISPLAY", std::nullopt},
          {"QT_QPA_PLATFORM", std::nullopt}}},
    };
    for (const Case& c : cases) {
        const Output o = ovalith_x::Run({kExe}, c.env, 30);
        ASSERT_NE(o.status, -1) << c.name;
        ASSERT_TRUE(WIFEXITED(o.status)) << c.name << ": ended by signal";
        EXPECT_NE(WEXITSTATUS(o.status), 0) << c.name;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << c.name << ": " << o.err;
        EXPECT_NE(o.err.find("display"), std::string::npos) << c.name << ": " << o.err;
    }
}

}  // namespace
