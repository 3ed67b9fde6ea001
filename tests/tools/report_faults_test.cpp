// The report file under the faults a careful reviewer tries on the real
// program: a signal while the report of a large plan is being written, and
// /dev/null named as the report by root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/private_dev.h"
#include "tests/settings/temp_dir.h"
#include "tests/tools/read_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using ovalith::test::ReadWholeFile;
using ovalith::test::TempDir;

// Starts ovalith-calc with args, stdout and stderr to files in dir, SIGINT
// and SIGTERM at their defaults whatever the test runner ignores.
pid_t StartCalc(const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), OVALITH_CALC_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, dir.File("out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, dir.File("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Whether pid holds open a file in dir, other than those named, that already
// has bytes: the report's temporary, named or anonymous ("#N (deleted)").
bool WritesATemporaryIn(pid_t pid, const std::string& dir, const std::set<std::string>& known) {
    std::error_code error;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (const auto& entry : fs::directory_iterator(fds, error)) {
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (error || target.parent_path() != dir) continue;
        if (known.count(target.filename().string()) > 0) continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
            return true;
    }
    return false;
}

// SIGTERM or SIGINT while the report is being written: the process ends by
// that signal, the old report is as it was, and no temporary is left.
TEST(ReportFaults, SignalWhileWritingLeavesTheOldReportAndNothingElse) {
    std::string plan = "name,codec,standard,resolution,quality,cameras,fps,days\n";
    for (int i = 0; i < 200000; ++i) {
        plan += "Gate " + std::to_string(i) + ",h264,pal,1080P,high,4,25,30\n";
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        const TempDir dir;
        dir.Write("big.csv", plan);
        dir.Write("old.html", "the report of yesterday\n");
        ASSERT_EQ(::chmod(dir.File("old.html").c_str(), 0640), 0);
        const pid_t pid =
            StartCalc(dir, {"--plan", dir.File("big.csv"), "--report", dir.File("old.html")});
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool writing = false;
        int status = 0;
        while (!writing && ::waitpid(pid, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            writing = WritesATemporaryIn(pid, dir.Path(), {"big.csv", "old.html", "out", "err"});
            if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (writing) ::kill(pid, signal);
        if (!writing) ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(writing) << "the report was never seen being written; the plan is too small";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
        EXPECT_EQ(dir.Read("old.html"), "the report of yesterday\n");
        struct stat st {};
        ASSERT_EQ(::stat(dir.File("old.html").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640U);
        EXPECT_EQ(dir.Listing(), "big.csv err old.html out ");
    }
}

// Root may write anywhere, yet /dev/null named as the report stays the device.
// Run in a private mount namespace with its own /dev (tests/platform/private_dev.h).
TEST(ReportFaults, DevNullIsRefusedEvenForRoot) {
    const TempDir dir;
    dir.Write("plan.csv",
              "codec,standard,resolution,quality,cameras,fps,days\n"
              "h264,pal,1080P,high,8,25,30\n");
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        auto say = [&](const std::string& line) {
            (void)::write(report[1], line.data(), line.size());
            ::_exit(1);
        };
        if (const std::string missing = ovalith::test::EnterPrivateDev(); !missing.empty())
            say("cannot run (needs a private mount namespace): " + missing);
        const std::vector<std::vector<std::string>> runs = {
            {"--report", "/dev/null"},
            {"--plan", dir.File("plan.csv"), "--report", "/dev/null"},
        };
        for (const auto& args : runs) {
            const pid_t pid = StartCalc(dir, args);
            int status = 0;
            if (pid < 0 || ::waitpid(pid, &status, 0) != pid) say("ovalith-calc did not run");
            const std::string err = ReadWholeFile(dir.File("err"));
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 1)
                say(args[1] + ": exit status " + std::to_string(status) + ", " + err);
            if (err != "ovalith-calc: --report: '/dev/null' is not a regular file\n")
                say(args[1] + ": message " + err);
            if (!ovalith::test::IsNullDevice("/dev/null"))
                say(args[1] + ": /dev/null is no longer the null device");
        }
        ::_exit(0);
    }
    ::close(report[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << message;
    EXPECT_EQ(dir.Listing(), "err out plan.csv ");
}

}  // namespace
