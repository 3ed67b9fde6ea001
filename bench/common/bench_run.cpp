/*
 * Runs the selected benchmarks through a reporter that prints as usual while collecting errors,
 * then repeats those errors on stderr and turns them into the exit status. Separately, it makes a
 * temporary folder on first request and keeps its path in a global, which stays empty until then.
 */
#include "bench/common/bench_run.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace ovalith::bench {
namespace {

// The console output as usual, and a note of every run that ended in an error.
class FailureNotingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                m_failures.push_back(run.benchmark_name() + ": " + run.error_message);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const std::vector<std::string>& failures() const { return m_failures; }

private:
    std::vector<std::string> m_failures;
};

std::filesystem::path g_folder;

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

}  // namespace

const std::filesystem::path& BenchFolder() {
    if (g_folder.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ovalith-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("FAILED: cannot make a private temporary folder");
            std::exit(1);
        }
        g_folder = pattern;
        // Registered after g_folder was constructed, so at exit it runs before that path is
        // destroyed.
        std::atexit(RemoveFolder);
    }
    return g_folder;
}

int RunBenchmarks() {
    FailureNotingReporter reporter;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& failure : reporter.failures()) {
        std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    }
    // A filter matching nothing leaves no failures to report, so it needs its own check.
    if (ran == 0) {
        std::fputs("FAILED: no benchmark ran\n", stderr);
        return 1;
    }
    return reporter.failures().empty() ? 0 : 1;
}

}  // namespace ovalith::bench
