// A plan of many rows through the real ovalith-calc program against the system awk
// running plan.awk (the same formula) on the same file, both writing their report to a
// regular file. Each iteration times both, alternating which runs first, and checks
// that the two reports are equal, so the reported speed-up comes from one run. The plan
// has 1,000,000 rows unless --rows=N says otherwise.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_run.h"
#include "bench/plan/run_program.h"
#include "core/bitrate_tables.h"
#include "core/selection_rules.h"
#include "rows_option.h"

namespace {

namespace fs = std::filesystem;
using ovalith::bench::RunTo;
using ovalith::bench::Slurp;

long g_rows = 1'000'000;
fs::path g_plan;

// A random but reproducible plan: every value drawn from its full range.
void WritePlan(const fs::path& path, long rows) {
    static const char* const kCodecs[] = {"h264", "h265"};
    static const char* const kStandards[] = {"pal", "ntsc"};
    static const char* const kResolutions[] = {"CIF", "D1", "720P", "1080N", "960p", "1080P",
                                               "3M",  "4M", "5M",   "6M",    "8M"};
    static const char* const kQualities[] = {"lower", "low", "normal", "high", "higher", "highest"};
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    auto next = [&state](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % bound);
    };
    std::ofstream out(path, std::ios::binary);
    out << "codec,standard,resolution,quality,cameras,fps,days,gop\n";
    for (long i = 0; i < rows; ++i) {
        const int row = next(ovalith::kResolutionRows);
        out << kCodecs[next(2)] << ',' << kStandards[next(2)] << ',' << kResolutions[row] << ','
            << kQualities[next(6)] << ',' << 1 + next(32) << ','
            << 1 + next(static_cast<std::uint64_t>(ovalith::MaxFrameRateFor(row))) << ','
            << next(401) << ',' << 1 + next(30) << '\n';
    }
}

std::vector<std::string> CalcCommand() { return {OVALITH_CALC_PATH, "--plan", g_plan.string()}; }
std::vector<std::string> AwkCommand() {
    return {"awk", "-f", OVALITH_PLAN_REPORT_AWK, "-f", OVALITH_BASELINE_AWK, g_plan.string()};
}

// True when both reports exist and are byte for byte the same.
bool SameReports(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::file_size(a, error) == fs::file_size(b, error) && !error && Slurp(a) == Slurp(b);
}

void BM_PlanCalcVsAwk(benchmark::State& state) {
    // Both write their report into a new regular file, as a script saving it would;
    // every timed run's two reports are compared before its times count.
    const fs::path calcOut = g_plan.string() + ".calc";
    const fs::path awkOut = g_plan.string() + ".awk";
    using Clock = std::chrono::steady_clock;
    double calcSeconds = 0;
    double awkSeconds = 0;
    bool awkFirst = false;
    // Timed alike: a spawn, the whole run and the wait, with the plan file warm.
    const auto timed = [](const std::vector<std::string>& command, const fs::path& out,
                          double& seconds) {
        // A fresh file each time: cutting back the last run's report would be timed too.
        fs::remove(out);
        const auto start = Clock::now();
        const int status = RunTo(command, out.c_str()).status;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return status;
    };
    for (auto _ : state) {
        double calcRun = 0;
        double awkRun = 0;
        const int awk = awkFirst ? timed(AwkCommand(), awkOut, awkRun) : 0;
        const int calc = timed(CalcCommand(), calcOut, calcRun);
        const int awkLate = awkFirst ? 0 : timed(AwkCommand(), awkOut, awkRun);
        awkFirst = !awkFirst;
        if (calc != 0 || awk != 0 || awkLate != 0) {
            state.SkipWithError("a run failed");
            break;
        }
        if (!SameReports(calcOut, awkOut)) {
            state.SkipWithError("ovalith-calc and awk reports differ");
            break;
        }
        calcSeconds += calcRun;
        awkSeconds += awkRun;
        state.SetIterationTime(calcRun);
    }
    fs::remove(calcOut);
    fs::remove(awkOut);
    if (calcSeconds <= 0 || awkSeconds <= 0) {
        return;
    }
    const double rows = static_cast<double>(g_rows) * static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(g_rows);
    state.counters["calc_rows_per_s"] = rows / calcSeconds;
    state.counters["awk_rows_per_s"] = rows / awkSeconds;
    state.counters["speedup_over_awk"] = awkSeconds / calcSeconds;
}

BENCHMARK(BM_PlanCalcVsAwk)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_rows = ovalith::bench::TakeRowsOption(argc, argv, g_rows);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    g_plan = ovalith::bench::BenchFolder() / "plan.csv";
    WritePlan(g_plan, g_rows);
    const int status = ovalith::bench::RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
