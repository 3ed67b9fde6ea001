// Running real programs on a private X server: start Xvfb on a free display,
// spawn processes with a chosen environment, wait for them with a deadline,
// and drive windows with xdotool. Shared by the end-to-end tests and the
// start-up benchmark; header-only so either can be built alone.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace ovalith_x {

/// Environment changes: a value sets the variable, nullopt removes it.
using EnvChanges = std::map<std::string, std::optional<std::string>>;

/// Whether `name` is an executable somewhere on PATH.
inline bool HaveProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
        if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

/// Starts `argv` with the current environment changed by `env`; stdout/stderr
/// go to the given descriptors when not -1. Returns the pid, or -1.
inline pid_t Spawn(const std::vector<std::string>& argv, const EnvChanges& env = {}, int outFd = -1,
                   int errFd = -1, int closeFd = -1) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string kv = *e;
        const auto eq = kv.find('=');
        if (eq != std::string::npos) vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
    for (const auto& [k, v] : env) {
        if (v) {
            vars[k] = *v;
        } else {
            vars.erase(k);
        }
    }
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args) argp.push_back(a.data());
    argp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    if (closeFd >= 0) posix_spawn_file_actions_addclose(&actions, closeFd);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

/// Waits up to `seconds` for `pid`; returns its wait status, or nullopt on timeout.
inline std::optional<int> WaitFor(pid_t pid, double seconds, rusage* usage = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        rusage ru{};
        const pid_t r = wait4(pid, &status, WNOHANG, &ru);
        if (r == pid) {
            if (usage != nullptr) *usage = ru;
            return status;
        }
        if (r < 0 || std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

/// Kills and reaps a process that has not ended by itself.
inline void KillAndReap(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

/// Result of a finished command.
struct Output {
    int status = -1;  ///< wait status, -1 when the command did not end in time
    std::string out;  ///< its standard output
    std::string err;  ///< its standard error
};

/// Runs a command to completion (or `seconds`), collecting its output.
inline Output Run(const std::vector<std::string>& argv, const EnvChanges& env, double seconds) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {};
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return {};
    }
    const pid_t pid = Spawn(argv, env, out[1], err[1]);
    close(out[1]);
    close(err[1]);
    Output result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && pid > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd fds[2] = {{outOpen ? out[0] : -1, POLLIN, 0}, {errOpen ? err[0] : -1, POLLIN, 0}};
        if (poll(fds, 2, 50) <= 0) continue;
        char buf[4096];
        for (int i = 0; i < 2; ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                (i == 0 ? outOpen : errOpen) = false;
            } else {
                (i == 0 ? result.out : result.err).append(buf, static_cast<std::size_t>(n));
            }
        }
    }
    close(out[0]);
    close(err[0]);
    if (pid <= 0) return result;
    const auto left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now());
    if (auto status = WaitFor(pid, std::max(0.1, left.count()))) {
        result.status = *status;
    } else {
        KillAndReap(pid);
    }
    return result;
}

/// A private X server on a display nobody else uses, stopped on destruction.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // Xvfb picks a free display itself and writes its number to -displayfd;
        // -noreset keeps it up while no client is connected between two runs.
        const int wr = fcntl(fds[1], F_DUPFD, 10);
        close(fds[1]);
        m_pid = Spawn({"Xvfb", "-displayfd", std::to_string(wr), "-screen", "0", "1280x1024x24",
                       "-nolisten", "tcp", "-noreset"},
                      {}, -1, OpenDevNull(), fds[0]);
        close(wr);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (m_pid > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            if (!WaitFor(m_pid, 5)) KillAndReap(m_pid);
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    /// The display name (":N"), empty when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    static int OpenDevNull() {
        static const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        return fd;
    }
    pid_t m_pid = -1;
    std::string m_display;
};

/// Waits (up to `seconds`) for a visible window whose title matches `titleRegex`;
/// returns its id, or an empty string.
inline std::string WaitForWindow(const std::string& display, const std::string& titleRegex,
                                 double seconds) {
    const Output o = Run({"xdotool", "search", "--sync", "--onlyvisible", "--name", titleRegex},
                         {{"DISPLAY", display}}, seconds);
    const auto nl = o.out.find('\n');
    return o.out.substr(0, nl);
}

/// As WaitForWindow, but asks every 5 ms instead of xdotool's own half-second
/// polling, so the time at which the window appeared is measured finely.
inline std::string PollForWindow(const std::string& display, const std::string& titleRegex,
                                 double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        const Output o = Run({"xdotool", "search", "--onlyvisible", "--name", titleRegex},
                             {{"DISPLAY", display}}, 5);
        if (!o.out.empty()) return o.out.substr(0, o.out.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return {};
}

/// Focuses a window and presses one key in it.
inline bool PressKey(const std::string& display, const std::string& window,
                     const std::string& key) {
    const Output o =
        Run({"xdotool", "windowfocus", "--sync", window, "key", key}, {{"DISPLAY", display}}, 10);
    return o.status == 0;
}

/// Presses `key` in the window until process `pid` ends (a window that has
/// only just been mapped may not take keys yet); returns its wait status, or
/// nullopt when it is still running after `seconds`.
inline std::optional<int> CloseWithKey(const std::string& display, const std::string& window,
                                       pid_t pid, const std::string& key, double seconds,
                                       rusage* usage = nullptr) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        PressKey(display, window, key);
        if (auto status = WaitFor(pid, 0.25, usage)) return status;
    }
    return std::nullopt;
}

}  // namespace ovalith_x
