// A language switch as a user makes it: in a copy of the program's folder,
// the second language is chosen with the keyboard, the process ends with 16,
// Config.ini holds the choice with its other content intact, and the program
// comes back by itself showing the Chinese texts. Once through the shipped
// StartApp.sh, once without it (the program then starts itself), and with the
// language files saved as UTF-16 in either byte order, as Windows editors save
// "Unicode" text. Screenshots of both windows go to OVALITH_SCREENSHOT_DIR.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/text_encoding.h"
#include "tests/e2e/xsession.h"
#include "tests/settings/temp_dir.h"

namespace {

using namespace ovalith_x;
namespace fs = std::filesystem;

const char* const kExe = OVALITH_EXE;
const char* const kGrab = GRAB_WINDOW_EXE;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Processes running the given executable file; the copy's path is ours alone.
std::vector<pid_t> ProcessesOf(const std::string& exe) {
    std::vector<pid_t> pids;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path() / "exe", error);
        if (error || target.string() != exe) continue;
        // A zombie has ended: only its parent has not collected it yet.
        const std::string stat = ReadFile(entry.path().string() + "/stat");
        const auto close = stat.rfind(')');
        if (close != std::string::npos && stat.compare(close + 2, 1, "Z") == 0) continue;
        pids.push_back(std::stoi(name));
    }
    return pids;
}

void KillAll(const std::string& exe) {
    for (pid_t pid : ProcessesOf(exe)) kill(pid, SIGKILL);
}

std::string X(const std::string& display, std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const Output o = Run(args, {{"DISPLAY", display}}, 15);
    return o.out.substr(0, o.out.find('\n'));
}

void Screenshot(const std::string& display, const std::string& window, const std::string& name) {
    const char* dir = std::getenv("OVALITH_SCREENSHOT_DIR");
    const std::string out = std::string(dir != nullptr ? dir : SCREENSHOT_DIR) + "/" + name;
    fs::create_directories(fs::path(out).parent_path());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it paint
    const Output o = Run({kGrab, window, out}, {{"DISPLAY", display}}, 15);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_GT(fs::file_size(out), 5000u) << out;
}

struct SwitchCase {
    const char* name;
    bool withScript;
    ovalith::ini::TextEncoding languageFiles;
};

class LanguageSwitchE2E : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(LanguageSwitchE2E, KeyboardChoiceRestartsInChinese) {
    const bool withScript = GetParam().withScript;
    const bool shots = withScript && GetParam().languageFiles == ovalith::ini::TextEncoding::Utf8;
    ASSERT_TRUE(HaveProgram("Xvfb") && HaveProgram("xdotool"))
        << "cannot run: Xvfb or xdotool is not installed (scripts/deps.sh installs them)";
    ovalith::test::TempDir folder;
    const fs::path runtime = fs::path(kExe).parent_path();
    const std::string exe = folder.File("Ovalith");
    fs::copy_file(kExe, exe);
    for (const char* file : {"English.lang", "SimpChinese.lang", "StartApp.sh"}) {
        if (withScript || std::string(file) != "StartApp.sh") {
            fs::copy_file(runtime / file, folder.File(file));
        }
    }
    if (GetParam().languageFiles != ovalith::ini::TextEncoding::Utf8) {
        for (const char* file : {"English.lang", "SimpChinese.lang"}) {
            folder.Write(file,
                         ovalith::ini::Utf8ToUtf16(folder.Read(file), GetParam().languageFiles));
        }
    }
    const std::string config =
        "; my notes\n[themes]\nSolution=English\nExtra=keep\n[Language]\nlanguage=0\n[Mine]\nk=v\n";
    folder.Write("Config.ini", config);

    Xvfb x;
    ASSERT_FALSE(x.Display().empty()) << "Xvfb did not start";
    const EnvChanges env{{"DISPLAY", x.Display()},
                         {"QT_QPA_PLATFORM", std::nullopt},
                         {"WAYLAND_DISPLAY", std::nullopt}};
    const pid_t pid = Spawn({exe}, env);
    ASSERT_GT(pid, 0);
    const std::string english = WaitForWindow(x.Display(), "^Ovalith Recording", 30);
    if (english.empty()) KillAndReap(pid);
    ASSERT_FALSE(english.empty()) << "no English window";
    if (shots) Screenshot(x.Display(), english, "calculator-en.png");

    // Focus starts on the encode mode; seven tabs reach the language list.
    std::optional<int> status;
    for (int attempt = 0; attempt < 20 && !status; ++attempt) {
        X(x.Display(), {"windowfocus", "--sync", english, "key", "Tab", "Tab", "Tab", "Tab", "Tab",
                        "Tab", "Tab", "Down"});
        status = WaitFor(pid, 0.5);
    }
    if (!status) KillAndReap(pid);
    ASSERT_TRUE(status.has_value()) << "the switch did not end the process";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 16);
    EXPECT_EQ(folder.Read("Config.ini"),
              "; my notes\n[themes]\nSolution=SimpChinese\nExtra=keep\n[Language]\nlanguage=1\n"
              "[Mine]\nk=v\n");

    const std::string chinese = WaitForWindow(x.Display(), "录像存储", 30);
    const std::vector<pid_t> restarted = ProcessesOf(exe);
    if (chinese.empty()) KillAll(exe);
    ASSERT_FALSE(chinese.empty()) << "no Chinese window after the switch";
    EXPECT_EQ(X(x.Display(), {"getwindowname", chinese}), "Ovalith 录像存储容量计算器");
    ASSERT_EQ(restarted.size(), 1u);
    EXPECT_EQ(X(x.Display(), {"getwindowpid", chinese}), std::to_string(restarted[0]));
    if (shots) Screenshot(x.Display(), chinese, "calculator-zh.png");

    // Esc ends the new process as well.
    for (int attempt = 0; attempt < 40 && !ProcessesOf(exe).empty(); ++attempt) {
        PressKey(x.Display(), chinese, "Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_TRUE(ProcessesOf(exe).empty()) << "the restarted program did not close";
    KillAll(exe);
}

INSTANTIATE_TEST_SUITE_P(
    ScriptOrSelf, LanguageSwitchE2E,
    ::testing::Values(SwitchCase{"Script", true, ovalith::ini::TextEncoding::Utf8},
                      SwitchCase{"NoScript", false, ovalith::ini::TextEncoding::Utf8},
                      SwitchCase{"ScriptUtf16Le", true, ovalith::ini::TextEncoding::Utf16Le},
                      SwitchCase{"ScriptUtf16Be", true, ovalith::ini::TextEncoding::Utf16Be}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
