#pragma once
// Running a program for a benchmark: its output into a file, its exit status, its peak
// memory, and reading files back whole.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace ovalith::bench {

/// What a finished run gave.
struct RunResult {
    int status = -1;    ///< exit status, -1 when it did not run or ended on a signal
    long maxRssKb = 0;  ///< peak resident memory, KiB
};

/// Runs `args` (argv[0] looked up in PATH) with standard output in `outPath`.
inline RunResult RunTo(const std::vector<std::string>& args, const char* outPath) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        return result;
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

/// Peak resident memory of running `args` (KiB), measured by GNU time around it: the
/// usage a spawning process reads for its own child also counts the memory it shared
/// with it before the exec.
inline long PeakMemoryKb(std::vector<std::string> args, const char* outPath,
                         const std::filesystem::path& report) {
    args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", report.string()});
    if (RunTo(args, outPath).status != 0) {
        return -1;
    }
    std::ifstream in(report);
    long kb = -1;
    in >> kb;
    return kb;
}

/// The whole file.
inline std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ovalith::bench
