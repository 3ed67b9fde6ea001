// The planner window's document against baselines measured in the same run:
//  - loading a plan of 10,000 groups (unless --rows=N) against RunPlan, ovalith-calc's
//    own pass over the same bytes (target: at most 3x);
//  - one edit (a group's form read and put in place, then the site sized again) in that
//    plan against the same edit in a plan of one group (target: at most 5x, as the sums
//    are kept, not made again), and the same for inserting and removing a group.
// The ratios are the counters: the fastest run of each side against the other's fastest,
// the two sides alternating, so that other work on a shared machine does not count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "bench/common/bench_run.h"
#include "planning/document/plan_document.h"
#include "planning/output/plan.h"
#include "rows_option.h"

namespace {

using namespace ovalith::planning;
using Clock = std::chrono::steady_clock;

long g_groups = 10'000;

// A plan with every column, a third of the groups measured, and site rows for an array,
// recorders and a link: what a large site's quote looks like.
std::string MakePlan(long groups) {
    static const char* const kResolutions[] = {"CIF", "D1", "720P", "1080N", "960p", "1080P",
                                               "3M",  "4M", "5M",   "6M",    "8M"};
    std::string plan =
        "name,codec,standard,resolution,quality,cameras,fps,days,gop,kbps,sub_kbps,audio_kbps,"
        "hours,event_pct\n";
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    const auto next = [&state](std::uint64_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long>((state >> 33) % bound);
    };
    for (long i = 0; i < groups; ++i) {
        plan += "Group " + std::to_string(i) + ",";
        if (next(3) == 0) {
            plan += ",,,," + std::to_string(1 + next(32)) + ",," + std::to_string(next(101)) +
                    ",," + std::to_string(64 + next(10000));
        } else {
            plan += std::string(next(2) == 0 ? "h264" : "h265") + ",pal," + kResolutions[next(11)] +
                    ",normal," + std::to_string(1 + next(32)) + "," + std::to_string(1 + next(25)) +
                    "," + std::to_string(next(101)) + "," + std::to_string(1 + next(30)) + ",";
        }
        plan += "," + std::to_string(next(1025)) + "," + std::to_string(next(129)) + "," +
                std::to_string(next(25)) + "," + std::to_string(next(101)) + "\n";
    }
    plan +=
        "site,assumptions.raid,6\nsite,assumptions.disk_tb,16\nsite,assumptions.reserve_pct,10\n"
        "site,assumptions.recorder_mbps,320\nsite,assumptions.recorder_bays,16\n"
        "site,assumptions.link_mbps,1000\n";
    return plan;
}

template <typename F>
double Seconds(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LoadVsRunPlan(benchmark::State& state) {
    const std::string plan = MakePlan(g_groups);
    double load = 1e9;
    double run = 1e9;
    for (auto _ : state) {
        PlanDocument document;
        const double loaded = Seconds([&] {
            if (!document.LoadBytes(plan, "plan.csv").empty()) {
                state.SkipWithError("the document refused the plan");
            }
        });
        run = std::min(run, Seconds([&] {
                           LineReader lines(MemorySource(plan));
                           OutputBuffer out(static_cast<std::FILE*>(nullptr));
                           if (!RunPlan(lines, "plan.csv", {}, out).empty()) {
                               state.SkipWithError("RunPlan refused the plan");
                           }
                       }));
        load = std::min(load, loaded);
        state.SetIterationTime(loaded);
        benchmark::DoNotOptimize(document.totals());
    }
    state.counters["groups"] = static_cast<double>(g_groups);
    state.counters["load_over_runplan"] = load / run;
}

// Times `edit` on a document of `plan`, `rounds` times.
template <typename Edit>
double EditSeconds(PlanDocument& document, int rounds, Edit&& edit) {
    return Seconds([&] {
        for (int i = 0; i < rounds; ++i) {
            edit(document, i);
        }
    });
}

// One edit in a large plan against the same edit in a plan of one group.
template <typename Edit>
void EditRatio(benchmark::State& state, const char* counter, Edit&& edit) {
    PlanDocument large;
    PlanDocument single;
    if (!large.LoadBytes(MakePlan(g_groups), "large.csv").empty() ||
        !single.LoadBytes(MakePlan(1), "single.csv").empty()) {
        state.SkipWithError("a plan was refused");
        return;
    }
    constexpr int kRounds = 100;
    double inLarge = 1e9;
    double inSingle = 1e9;
    for (auto _ : state) {
        const double l = EditSeconds(large, kRounds, edit);
        inSingle = std::min(inSingle, EditSeconds(single, kRounds, edit));
        inLarge = std::min(inLarge, l);
        state.SetIterationTime(l / kRounds);
    }
    state.counters[counter] = inLarge / inSingle;
}

void BM_EditOneGroup(benchmark::State& state) {
    // Cameras typed into the form of the middle group, alternating two counts.
    EditRatio(state, "edit_large_over_single", [](PlanDocument& d, int i) {
        const std::size_t at = d.size() / 2;
        FormTexts form = d.FormOf(at);
        form[static_cast<std::size_t>(Field::Cameras)] = i % 2 == 0 ? "12" : "13";
        if (d.Edit(at, form)) {
            std::abort();
        }
    });
}

void BM_InsertAndRemove(benchmark::State& state) {
    EditRatio(state, "insert_remove_large_over_single", [](PlanDocument& d, int) {
        const std::size_t at = d.size() / 2;
        d.Duplicate(at);
        d.Remove(at + 1);
    });
}

BENCHMARK(BM_LoadVsRunPlan)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditOneGroup)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertAndRemove)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    g_groups = ovalith::bench::TakeRowsOption(argc, argv, g_groups);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    const int status = ovalith::bench::RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
