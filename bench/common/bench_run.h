#pragma once
// Runs a benchmark program's benchmarks so that a failure is a failure: a benchmark that
// stops with SkipWithError (its cross-check disagreed, a run failed, a tool or window was
// missing) makes the program exit 1, after naming it and its message on stderr. Speed is
// never judged here: the ratios stay printed figures.

#include <benchmark/benchmark.h>

#include <filesystem>

namespace ovalith::bench {

/// Runs the benchmarks the command line selects, printing them as Google Benchmark does;
/// returns 0 when every one ran to its end, 1 when any stopped with an error or none ran.
int RunBenchmarks();

/// A folder of this program's run alone (mkdtemp under the system's temporary folder), made
/// at the first call and removed whole when the program exits; the program exits 1 with a
/// message when it cannot be made.
const std::filesystem::path& BenchFolder();

}  // namespace ovalith::bench

/// main() for a benchmark program with no options of its own.
#define OVALITH_BENCHMARK_MAIN()                                  \
    int main(int argc, char** argv) {                             \
        benchmark::Initialize(&argc, argv);                       \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) { \
            return 1;                                             \
        }                                                         \
        const int status = ovalith::bench::RunBenchmarks();       \
        benchmark::Shutdown();                                    \
        return status;                                            \
    }                                                             \
    int main(int, char**)
