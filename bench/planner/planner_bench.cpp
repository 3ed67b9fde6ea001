// The planner window's costs as ratios measured in one run, on offscreen Qt:
//   open:  opening a plan of N groups in the window with Open... (read, shown
//          in the list, laid out and painted) against RunPlan of the same file
//          (ovalith-calc --plan, its report written to a file); the target is
//          at most 3. For comparison, the same plan opened in a new window:
//          that adds the window's own creation, which costs the same for any
//          plan (new_window_over_calc, and empty_window_over_calc for a window
//          with a one-group plan).
//   edit:  one typed edit of a group's camera count in an N-group plan against
//          the same edit in a 1-group plan; the target is at most 5 (the sums
//          are kept, not recomputed, and one row is rewritten).
// N is 10,000 unless --groups=N says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/common/bench_run.h"
#include "planning/output/plan.h"
#include "planning/text/line_reader.h"
#include "planning/text/output_buffer.h"
#include "ui/framework/afx.h"
#include "ui/planner_dlg.h"
#include "ui/res/resource.h"
#include "ui/res/templates.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

long g_groups = 10'000;

bool EnsureGui() {
    static const bool ready = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::string error;
        if (!AfxInitWindowSystem(&error)) return false;
        RegisterOvalithResources();
        return true;
    }();
    return ready;
}

fs::path WritePlan(long groups) {
    const fs::path path =
        ovalith::bench::BenchFolder() / ("plan-" + std::to_string(groups) + ".csv");
    std::ofstream out(path, std::ios::binary);
    out << "name,codec,standard,resolution,quality,cameras,fps,days,hours,event_pct\n";
    static const char* const kResolutions[] = {"720P", "1080P", "4M", "8M"};
    for (long i = 0; i < groups; ++i) {
        out << "Group " << i << ",h265,pal," << kResolutions[i % 4] << ",normal," << 1 + i % 64
            << ',' << 10 + i % 16 << ',' << 7 + i % 90 << ',' << 12 + i % 13 << ",50\n";
    }
    return path;
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class CBenchPlanner : public CPlannerDlg {
public:
    using CPlannerDlg::CPlannerDlg;
    using CPlannerDlg::OpenFrom;
    using CPlannerDlg::ShowDocument;
};

// Opens the plan in a new window and waits for its layout and a paint.
double OpenSeconds(const fs::path& plan, std::unique_ptr<CBenchPlanner>& dlg) {
    QApplication::processEvents();
    const auto start = Clock::now();
    dlg = std::make_unique<CBenchPlanner>(nullptr, plan.string());
    if (!dlg->Create(IDD_PLANNER)) return -1;
    QApplication::processEvents();
    return Seconds(start);
}

// Opens the plan as Open... does, in a window already shown, and waits for a paint.
double ReopenSeconds(const fs::path& plan, CBenchPlanner& dlg) {
    QApplication::processEvents();
    const auto start = Clock::now();
    if (!dlg.OpenFrom(plan.string())) return -1;
    dlg.ShowDocument();
    QApplication::processEvents();
    return Seconds(start);
}

// ovalith-calc --plan's work: the plan read from its file, its report written to a file.
double RunPlanSeconds(const fs::path& plan) {
    std::FILE* report = std::tmpfile();
    if (report == nullptr) return -1;
    const auto start = Clock::now();
    std::FILE* in = std::fopen(plan.c_str(), "rb");
    if (in == nullptr) return -1;
    std::string problem;
    {
        ovalith::planning::LineReader lines(ovalith::planning::FileSource(in));
        ovalith::planning::OutputBuffer out(report);
        problem = ovalith::planning::RunPlan(lines, plan.string(), {}, out);
        out.Flush();
    }
    std::fclose(in);
    const double seconds = Seconds(start);
    std::fclose(report);
    return problem.empty() ? seconds : -1;
}

// Types a new camera count into the selected group's field, as the keyboard does.
double EditSeconds(CBenchPlanner& dlg, int round) {
    CWnd* field = dlg.GetDlgItem(IDC_PL_CAMERAS);
    const std::string text = std::to_string(2 + round % 50);
    const auto start = Clock::now();
    field->SetWindowText(text.c_str());
    QApplication::processEvents();
    return Seconds(start);
}

void BM_OpenInWindowVsRunPlan(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    const fs::path plan = WritePlan(g_groups), small = WritePlan(1);
    std::unique_ptr<CBenchPlanner> dlg;
    if (OpenSeconds(small, dlg) < 0) return state.SkipWithError("the window did not open");
    double window = 0, calc = 0;
    for (auto _ : state) {
        // Each round opens the large plan over a small one, as a user opening a file does.
        if (ReopenSeconds(small, *dlg) < 0) return state.SkipWithError("the plan did not open");
        const double w = ReopenSeconds(plan, *dlg);
        const double c = RunPlanSeconds(plan);
        if (w < 0 || c < 0 || dlg->Document().size() != static_cast<std::size_t>(g_groups))
            return state.SkipWithError("the plan did not open");
        window += w;
        calc += c;
        state.SetIterationTime(w + c);
    }
    state.counters["groups"] = static_cast<double>(g_groups);
    state.counters["window_over_calc"] = window / calc;
    dlg->DestroyWindow();
    fs::remove(plan);
    fs::remove(small);
}

void BM_NewWindowWithPlanVsRunPlan(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    const fs::path plan = WritePlan(g_groups), small = WritePlan(1);
    double large = 0, empty = 0, calc = 0;
    for (auto _ : state) {
        std::unique_ptr<CBenchPlanner> one, dlg;
        const double e = OpenSeconds(small, one);
        const double w = OpenSeconds(plan, dlg);
        const double c = RunPlanSeconds(plan);
        if (e < 0 || w < 0 || c < 0 || dlg->Document().size() != static_cast<std::size_t>(g_groups))
            return state.SkipWithError("the plan did not open");
        empty += e;
        large += w;
        calc += c;
        state.SetIterationTime(w + c);
        one->DestroyWindow();
        dlg->DestroyWindow();
    }
    state.counters["new_window_over_calc"] = large / calc;
    state.counters["empty_window_over_calc"] = empty / calc;
    fs::remove(plan);
    fs::remove(small);
}

void BM_EditInLargePlanVsOneGroup(benchmark::State& state) {
    if (!EnsureGui()) return state.SkipWithError("no window system");
    const fs::path large = WritePlan(g_groups), small = WritePlan(1);
    std::unique_ptr<CBenchPlanner> big, one;
    if (OpenSeconds(large, big) < 0 || OpenSeconds(small, one) < 0)
        return state.SkipWithError("the plans did not open");
    double bigSeconds = 0, oneSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        // Several edits per iteration, alternating, so that neither gets the warm caches.
        for (int i = 0; i < 20; ++i, ++round) {
            bigSeconds += EditSeconds(*big, round);
            oneSeconds += EditSeconds(*one, round);
        }
    }
    if (big->Document().group(0).inputs.table.cameraCount < 2)
        return state.SkipWithError("the edits were not taken");
    state.counters["groups"] = static_cast<double>(g_groups);
    state.counters["large_over_one"] = bigSeconds / oneSeconds;
    big->DestroyWindow();
    one->DestroyWindow();
    fs::remove(large);
    fs::remove(small);
}

BENCHMARK(BM_OpenInWindowVsRunPlan)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_NewWindowWithPlanVsRunPlan)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_EditInLargePlanVsOneGroup)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--groups=", 9) == 0) g_groups = std::atol(argv[i] + 9);
    }
    benchmark::Initialize(&argc, argv);
    return ovalith::bench::RunBenchmarks();
}
