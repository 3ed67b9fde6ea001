// A device is never replaced by a regular file, even by root, who may write
// anywhere. Run as root (or as the root of a user namespace) in a private
// mount namespace with a tmpfs on /dev, so the /dev/null at stake is one made
// for the test; a machine where that cannot be set up fails the test with one
// line saying what is missing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/file_replacement.h"
#include "tests/platform/private_dev.h"
#include "tests/settings/temp_dir.h"

namespace ovalith::platform {
namespace {

// In a child: what went wrong, one line, written to fd; exit 0 when nothing did.
int CheckDevice(int report, const std::string& linkDir) {
    auto fail = [&](const std::string& what) {
        (void)::write(report, what.data(), what.size());
        return 1;
    };
    if (const std::string missing = test::EnterPrivateDev(); !missing.empty())
        return fail("cannot run (needs a private mount namespace): " + missing);
    const std::string link = linkDir + "/Config.ini";
    if (::symlink("/dev/null", link.c_str()) != 0) return fail("symlink failed");
    for (const std::string& path : {std::string("/dev/null"), link}) {
        std::string error;
        if (ReplaceContents(path, "report", {}, &error))
            return fail(path + " was replaced by a regular file");
        if (error != "is not a regular file") return fail(path + ": wrong message: " + error);
        if (!test::IsNullDevice("/dev/null")) return fail("/dev/null is no longer the device");
    }
    return 0;
}

TEST(SpecialFile, DevNullIsRefusedAndStaysADevice) {
    const test::TempDir dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::_exit(CheckDevice(pipeFds[1], dir.Path()));
    }
    ::close(pipeFds[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << message;
    EXPECT_EQ(message, "");
}

}  // namespace
}  // namespace ovalith::platform
