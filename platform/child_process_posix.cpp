/*
 * Starts a program with posix_spawn under the caller's environment, then either waits for its exit
 * status (RunScript) or returns at once and leaves it in a session of its own (StartDetached).
 */
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/child_process.h"

extern char** environ;

namespace ovalith::platform {
namespace {

constexpr char kShell[] = "/bin/sh";

pid_t Start(const std::vector<std::string>& args, bool ownSession) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A new session keeps the started program alive when ours ends.
    if (ownSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    pid_t pid = -1;
    // posix_spawn does not search PATH, so argv[0] has to be a path, and it returns its error
    // number instead of setting errno.
    const int rc = posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    return rc == 0 ? pid : -1;
}

bool EndedWell(pid_t pid) {
    int status = 0;
    pid_t r = -1;
    do {
        r = ::waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    return r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool RunScript(const std::string& path) {
    const pid_t pid = Start({kShell, path}, false);
    // A failed start gives -1, and waitpid called with -1 would wait for any child.
    return pid > 0 && EndedWell(pid);
}

bool StartDetached(const std::string& path) { return Start({path}, true) > 0; }

}  // namespace ovalith::platform
