#include "bench/common/bench_run.h"

#include <cstdio>
#include <string>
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

}  // namespace

int RunBenchmarks() {
    FailureNotingReporter reporter;
    const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const std::string& failure : reporter.failures()) {
        std::fprintf(stderr, "FAILED: %s\n", failure.c_str());
    }
    if (ran == 0) {
        std::fputs("FAILED: no benchmark ran\n", stderr);
        return 1;
    }
    return reporter.failures().empty() ? 0 : 1;
}

}  // namespace ovalith::bench
