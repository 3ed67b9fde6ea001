// Site plans through the real ovalith-calc, each against a baseline measured in the same
// run. First, a plan using every site-planning column (1,000,000 rows unless --rows=N)
// against the system awk running site_plan.awk on the same file: both reports must be
// equal, and the peak memory of a run on a tenth of the rows is reported beside that of
// the whole plan, to show it does not grow with the plan. Second, the HTML report of a
// 10,000-group plan against the JSON output of the same plan. Third, the peak memory of
// writing the HTML report of the whole plan against that of a plan of a hundredth of its
// rows: the report streams its rows, so the ratio stays near 1.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_run.h"
#include "bench/plan/run_program.h"
#include "core/bitrate_tables.h"
#include "core/selection_rules.h"
#include "planning/group/group_columns.h"
#include "rows_option.h"

namespace {

namespace fs = std::filesystem;
using ovalith::bench::PeakMemoryKb;
using ovalith::bench::RunResult;
using ovalith::bench::RunTo;
using ovalith::bench::Slurp;
using Clock = std::chrono::steady_clock;

// Set once in main before the benchmarks run. It sizes the awk comparison and the peak memory
// plans; BM_ReportVsJson keeps its own fixed 10,000 groups.
long g_rows = 1'000'000;
// The private folder main makes with mkdtemp. The plans, outputs and memory readings go here, so
// removing it at the end clears them all.
fs::path g_dir;

// A reproducible plan with every column: a third of the groups measured (table cells
// empty), sub streams, audio, hours and event shares with two decimals. Values stay where
// awk's doubles are exact.
void WritePlan(const fs::path& path, long rows) {
    // The order matters: the same row number picks the name here and the frame rate limit from
    // MaxFrameRateFor, so a name out of place could get a frame rate its resolution does not
    // allow.
    static const char* const kResolutions[] = {"CIF", "D1", "720P", "1080N", "960p", "1080P",
                                               "3M",  "4M", "5M",   "6M",    "8M"};
    static const char* const kQualities[] = {"lower", "low", "normal", "high", "higher", "highest"};
    // The seed is fixed and local, so each call starts the same sequence: a plan of a tenth of the
    // rows is exactly the first tenth of the whole plan.
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    auto next = [&state](std::uint64_t bound) {
        // The multiplication wraps modulo 2^64 by design. The shift keeps the upper 31 bits, which
        // vary better than the low ones and always fit a non-negative int. The bound must not be
        // zero.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % bound);
    };
    // Writes a count of hundredths as a decimal without going through floating point. Adding 100
    // keeps the leading zero: 1205 gives "12", then 105 cut to "05", so "12.05"; 1200 gives just
    // "12".
    const auto hundredths = [](int v) {
        return std::to_string(v / 100) +
               (v % 100 != 0 ? "." + std::to_string(100 + v % 100).substr(1) : "");
    };
    // The header and the order of the cells follow the column table.
    using ovalith::planning::Field;
    using ovalith::planning::kGroupColumns;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t f = 0; f < kGroupColumns.size(); ++f) {
        out << (f == 0 ? "" : ",") << kGroupColumns[f].name;
    }
    out << '\n';
    std::array<std::string, ovalith::planning::kFieldCount> cells;
    const auto cell = [&cells](Field f) -> std::string& {
        return cells[static_cast<std::size_t>(f)];
    };
    for (long i = 0; i < rows; ++i) {
        // The array is reused for each row, so without this a measured group would keep the codec,
        // resolution and other table cells of the group before it.
        cells.fill({});
        // Drawn for measured groups too, though only the table branch uses it. Moving, adding or
        // dropping a draw changes the values that follow it in the plan.
        const int row = next(ovalith::kResolutionRows);
        cell(Field::Name) = "Group " + std::to_string(i);
        // A measured group gives its bitrate directly, 64 to 10063, and leaves codec, standard,
        // resolution, quality, fps and gop empty.
        if (next(3) == 0) {
            cell(Field::Cameras) = std::to_string(1 + next(32));
            cell(Field::Days) = std::to_string(next(101));
            cell(Field::Kbps) = std::to_string(64 + next(10000));
        } else {
            cell(Field::Codec) = next(2) == 0 ? "h264" : "h265";
            cell(Field::Standard) = next(2) == 0 ? "pal" : "ntsc";
            cell(Field::Resolution) = kResolutions[row];
            cell(Field::Quality) = kQualities[next(6)];
            cell(Field::Cameras) = std::to_string(1 + next(32));
            cell(Field::Fps) =
                std::to_string(1 + next(static_cast<std::uint64_t>(ovalith::MaxFrameRateFor(row))));
            cell(Field::Days) = std::to_string(next(101));
            cell(Field::Gop) = std::to_string(1 + next(30));
        }
        cell(Field::SubKbps) = std::to_string(next(1025));
        cell(Field::AudioKbps) = std::to_string(next(129));
        // Drawn as hundredths with both ends included: 0 to 2400 becomes 0 to 24 hours, and below
        // 0 to 10000 becomes 0 to 100 percent.
        cell(Field::Hours) = hundredths(next(2401));
        cell(Field::EventPct) = hundredths(next(10001));
        // Empty cells still get their comma, so every row has as many fields as there are cells.
        for (std::size_t f = 0; f < cells.size(); ++f) {
            out << (f == 0 ? "" : ",") << cells[f];
        }
        out << '\n';
    }
}

// The time covers the spawn, the run and the wait, since RunTo returns only after the child ends.
// A failed run still gives a time, so callers must check the status in result before using it.
double Timed(const std::vector<std::string>& command, const fs::path& out, RunResult& result) {
    fs::remove(out);  // a fresh file each time, as a script saving a report would write
    const auto start = Clock::now();
    result = RunTo(command, out.c_str());
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_SitePlanCalcVsAwk(benchmark::State& state) {
    const fs::path plan = g_dir / "site.csv";
    const fs::path tenth = g_dir / "tenth.csv";
    WritePlan(plan, g_rows);
    WritePlan(tenth, g_rows / 10);
    const std::vector<std::string> calc = {OVALITH_CALC_PATH, "--plan", plan.string()};
    const std::vector<std::string> awk = {
        "awk", "-f", OVALITH_PLAN_REPORT_AWK, "-f", OVALITH_BASELINE_AWK, plan.string()};
    double calcSeconds = 0;
    double awkSeconds = 0;
    bool awkFirst = false;
    for (auto _ : state) {
        RunResult c;
        RunResult a;
        // Calc always runs on the middle line, and awk either before or after it. The first
        // iteration runs calc first, and four iterations give each program the first place twice.
        double awkRun = awkFirst ? Timed(awk, g_dir / "awk.out", a) : 0;
        const double calcRun = Timed(calc, g_dir / "calc.out", c);
        awkRun = awkFirst ? awkRun : Timed(awk, g_dir / "awk.out", a);
        awkFirst = !awkFirst;
        if (c.status != 0 || a.status != 0) {
            state.SkipWithError("a run failed");
            return;
        }
        if (Slurp(g_dir / "calc.out") != Slurp(g_dir / "awk.out")) {
            state.SkipWithError("ovalith-calc and awk reports differ");
            return;
        }
        calcSeconds += calcRun;
        awkSeconds += awkRun;
        // Only calc's time becomes the benchmark's own time; awk's shows up through the speed-up
        // counter.
        state.SetIterationTime(calcRun);
    }
    const fs::path memory = g_dir / "memory";
    state.counters["rows"] = static_cast<double>(g_rows);
    // A ratio of summed times, so longer runs weigh more: 12 s of awk against 2 s of calc gives 6.
    state.counters["speedup_over_awk"] = awkSeconds / calcSeconds;
    // Memory is read in separate runs after the loop, so the GNU time wrapper adds nothing to the
    // timed ones.
    state.counters["calc_peak_kb"] =
        static_cast<double>(PeakMemoryKb(calc, (g_dir / "calc.out").c_str(), memory));
    state.counters["calc_peak_kb_tenth_rows"] = static_cast<double>(PeakMemoryKb(
        {OVALITH_CALC_PATH, "--plan", tenth.string()}, (g_dir / "tenth.out").c_str(), memory));
}

void BM_ReportVsJson(benchmark::State& state) {
    const fs::path plan = g_dir / "groups.csv";
    WritePlan(plan, 10'000);
    const std::vector<std::string> json = {OVALITH_CALC_PATH, "--plan", plan.string(), "--json"};
    // With --report the HTML goes to site.html, while standard output is still caught in csv.out.
    const std::vector<std::string> report = {OVALITH_CALC_PATH,
                                             "--plan",
                                             plan.string(),
                                             "--raid",
                                             "6",
                                             "--disk-tb",
                                             "16",
                                             "--report",
                                             (g_dir / "site.html").string()};
    double jsonSeconds = 0;
    double reportSeconds = 0;
    for (auto _ : state) {
        RunResult j;
        RunResult r;
        const double jsonRun = Timed(json, g_dir / "json.out", j);
        const double reportRun = Timed(report, g_dir / "csv.out", r);
        if (j.status != 0 || r.status != 0 || !fs::exists(g_dir / "site.html")) {
            state.SkipWithError("a run failed");
            return;
        }
        jsonSeconds += jsonRun;
        reportSeconds += reportRun;
        state.SetIterationTime(reportRun);
    }
    state.counters["report_over_json"] = reportSeconds / jsonSeconds;
    state.counters["report_bytes"] = static_cast<double>(fs::file_size(g_dir / "site.html"));
}

void BM_ReportPeakMemory(benchmark::State& state) {
    const fs::path whole = g_dir / "report-whole.csv";
    const fs::path hundredth = g_dir / "report-hundredth.csv";
    WritePlan(whole, g_rows);
    // Keeps at least one group for small plans: --rows=50 would otherwise divide down to 0.
    WritePlan(hundredth, std::max(1L, g_rows / 100));
    // Both plans write the same peak.html, which is fine because only the memory readings are
    // kept.
    const auto report = [](const fs::path& plan) {
        return std::vector<std::string>{OVALITH_CALC_PATH,
                                        "--plan",
                                        plan.string(),
                                        "--raid",
                                        "6",
                                        "--disk-tb",
                                        "16",
                                        "--report",
                                        (g_dir / "peak.html").string()};
    };
    const fs::path memory = g_dir / "report-time.txt";
    long wholeKb = 0;
    long hundredthKb = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        wholeKb = PeakMemoryKb(report(whole), (g_dir / "peak.out").c_str(), memory);
        // Manual timing needs a value for each iteration; this one covers the whole plan's run
        // only, as the smaller run starts afterwards.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        hundredthKb = PeakMemoryKb(report(hundredth), (g_dir / "peak.out").c_str(), memory);
        // PeakMemoryKb gives -1 for a failed run. Refusing zero as well keeps the ratio below from
        // dividing by it.
        if (wholeKb <= 0 || hundredthKb <= 0) {
            state.SkipWithError("a report run failed");
            return;
        }
    }
    state.counters["rows"] = static_cast<double>(g_rows);
    state.counters["report_peak_kb"] = static_cast<double>(wholeKb);
    state.counters["report_peak_kb_hundredth_rows"] = static_cast<double>(hundredthKb);
    state.counters["report_peak_ratio"] =
        static_cast<double>(wholeKb) / static_cast<double>(hundredthKb);
}

BENCHMARK(BM_SitePlanCalcVsAwk)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportVsJson)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPeakMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Must come before the check for unrecognized arguments, which would otherwise reject
    // --rows=N.
    g_rows = ovalith::bench::TakeRowsOption(argc, argv, g_rows);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/ovalith-site-bench.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        return 1;
    }
    // Set before the benchmarks run, since they build their paths from it.
    g_dir = pattern;
    const int status = ovalith::bench::RunBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(g_dir);
    return status;
}
