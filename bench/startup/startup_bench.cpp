// Start-up cost of the Ovalith executable against a bare Qt dialog with the
// same 30 controls, measured from outside in one run on a private Xvfb
// display: time from launch until the window is shown (xdotool search,
// asked every few milliseconds) and the peak resident memory of each process. Reports both ratios;
// the target is at most 1.2 for each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "bench/common/bench_run.h"
#include "tests/e2e/xsession.h"

namespace {

using namespace ovalith_x;

struct Sample {
    double seconds = 0;  // launch until the window is visible
    long peakKb = 0;     // peak resident set size of the process
    bool ok = false;
};

Sample StartAndClose(const Xvfb& x, const char* exe, const std::string& title) {
    Sample s;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn({exe}, {{"DISPLAY", x.Display()}, {"QT_QPA_PLATFORM", std::nullopt}});
    if (pid <= 0) return s;
    const std::string window = PollForWindow(x.Display(), title, 30);
    s.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    if (window.empty() || !CloseWithKey(x.Display(), window, pid, "Escape", 15, &usage)) {
        KillAndReap(pid);
        return s;
    }
    s.peakKb = usage.ru_maxrss;
    s.ok = true;
    return s;
}

void BM_StartupVersusBareDialog(benchmark::State& state) {
    if (!HaveProgram("Xvfb") || !HaveProgram("xdotool")) {
        state.SkipWithError("Xvfb or xdotool is not installed");
        return;
    }
    static const auto x = std::make_unique<Xvfb>();
    if (x->Display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    double ovalithSeconds = 0, bareSeconds = 0;
    long ovalithPeak = 0, barePeak = 0;
    for (auto _ : state) {
        // Alternate the two so that both see the same machine load.
        const Sample bare = StartAndClose(*x, BARE_DIALOG_EXE, "^BareDialog$");
        const Sample ours = StartAndClose(*x, OVALITH_EXE, "^Ovalith");
        if (!bare.ok || !ours.ok) {
            state.SkipWithError("a program did not show its window or did not close");
            return;
        }
        state.SetIterationTime(ours.seconds);
        ovalithSeconds += ours.seconds;
        bareSeconds += bare.seconds;
        ovalithPeak = std::max(ovalithPeak, ours.peakKb);
        barePeak = std::max(barePeak, bare.peakKb);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ovalith_ms"] = 1000 * ovalithSeconds / n;
    state.counters["bare_ms"] = 1000 * bareSeconds / n;
    state.counters["wall_ratio"] = ovalithSeconds / bareSeconds;
    state.counters["ovalith_peak_kb"] = static_cast<double>(ovalithPeak);
    state.counters["bare_peak_kb"] = static_cast<double>(barePeak);
    state.counters["rss_ratio"] = static_cast<double>(ovalithPeak) / static_cast<double>(barePeak);
}
BENCHMARK(BM_StartupVersusBareDialog)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

OVALITH_BENCHMARK_MAIN();
