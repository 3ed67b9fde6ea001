// Retention of a site of many groups under each policy, against sizing the same groups
// the way the site figures do without retention (ComputeGroup, AddGroup, SizeSite), timed
// in the same run: the ratio is the cost retention adds. Sites of 10,000 and 1,000,000
// groups, on an array holding about 60 % of their targets so that every group is cut.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/common/bench_run.h"
#include "core/retention.h"
#include "core/site_sizing.h"

namespace ovalith::site {
namespace {

// The same groups in two forms: groups[i] feeds ComputeRetention and sizing[i] feeds ComputeGroup,
// so both vectors must keep the same order and length.
struct Site {
    std::vector<RetentionGroup> groups;
    std::vector<GroupInputs> sizing;
    RetentionArray array;
};

// Seeding with the count makes a site repeatable. Overwrite and Stop get identical groups for one
// count; Quota makes extra draws, so its groups differ from theirs after the first.
Site MakeSite(std::int64_t count, WhenFull policy) {
    std::mt19937_64 rng(static_cast<std::uint64_t>(count));
    auto pick = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    Site site;
    WideInt target = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        RetentionGroup g;
        g.perCameraKbps = pick(1, 32) * 512;
        g.cameras = pick(1, 64);
        g.hoursHundredths = static_cast<std::int32_t>(pick(600, 2400));
        g.eventHundredths = static_cast<std::int32_t>(pick(500, 10'000));
        g.mode = pick(0, 1) == 0 ? RecordMode::Events : RecordMode::Continuous;
        g.days = pick(7, 90);
        g.eventDays = g.mode == RecordMode::Continuous ? pick(0, 180) : 0;
        // About a quarter of the groups draw a minimum, which never exceeds the group's own target
        // days.
        g.minDays = pick(0, 3) == 0 ? pick(0, g.days) : 0;
        if (policy == WhenFull::Quota && pick(0, 4) == 0) {
            g.quotaBytes = WideInt{pick(1, 20)} * 1'000'000'000'000;
        }
        target += FootageOf(g).targetParts / kByteParts;
        site.groups.push_back(g);
        // Copies the drawn values rather than drawing again, so both timed sides size the same
        // load. Mode, event days, minimum and quota are left out of this form.
        GroupInputs s;
        s.mainKbps = g.perCameraKbps;
        s.cameras = g.cameras;
        s.days = g.days;
        s.hoursHundredths = g.hoursHundredths;
        s.eventHundredths = g.eventHundredths;
        site.sizing.push_back(s);
    }
    site.array.policy = policy;
    site.array.overheadHundredths = 500;
    site.array.reserveHundredths = 500;
    site.array.fileMinutes = 10;
    // Multiplying by 6 before dividing by 10 matters in integer arithmetic, where 6 / 10 alone
    // would be 0. The second term adds 20 TB per group, so 10,000 groups add 200,000 TB.
    site.array.usableBytes = target * 6 / 10 + WideInt{count} * 20 * 1'000'000'000'000;
    return site;
}

// Sums every group into one total and sizes the site once from it. Only the overhead and reserve
// come from site.array; the disk array is fixed here and does not follow usableBytes.
WideInt SizeToday(const Site& site) {
    SiteTotals totals;
    for (const GroupInputs& g : site.sizing) {
        AddGroup(totals, ComputeGroup(g));
    }
    SiteInputs inputs;
    inputs.overheadHundredths = site.array.overheadHundredths;
    inputs.reserveHundredths = site.array.reserveHundredths;
    inputs.array = ArrayInputs{RaidLevel{6}, 12'000'000'000'000, 0, 2};
    return SizeSite(totals, inputs).days.days;
}

// Builds the site before the loop, so its cost is not timed. Each iteration times retention and
// then plain sizing, but reports only the retention span; sizing enters through the ratio alone.
// Totals of 30 ms and 10 ms would give retention_over_sizing = 3.
void Run(benchmark::State& state, WhenFull policy) {
    using Clock = std::chrono::steady_clock;
    const Site site = MakeSite(state.range(0), policy);
    double retentionSeconds = 0;
    double sizingSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const SiteRetention r = ComputeRetention(site.groups, site.array);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(SizeToday(site));
        const auto t2 = Clock::now();
        // Checked after t2, so the check falls in neither span. At least one group must come out
        // short, or the run counts as failed; returning here also skips the counters.
        if (r.status != RetentionStatus::Ok || r.groups.size() != site.groups.size() ||
            r.groupsShort == 0 || !r.fillValid) {
            state.SkipWithError("retention of the site was not computed as expected");
            return;
        }
        retentionSeconds += std::chrono::duration<double>(t1 - t0).count();
        sizingSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["groups"] = static_cast<double>(site.groups.size());
    state.counters["retention_over_sizing"] = retentionSeconds / sizingSeconds;
}

void BM_RetentionOverwrite(benchmark::State& state) { Run(state, WhenFull::Overwrite); }
void BM_RetentionStop(benchmark::State& state) { Run(state, WhenFull::Stop); }
void BM_RetentionQuota(benchmark::State& state) { Run(state, WhenFull::Quota); }

// Arg supplies the group count read through state.range(0). Manual time is needed because the
// loop's own clock would also count SizeToday and the result check.
BENCHMARK(BM_RetentionOverwrite)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetentionStop)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetentionQuota)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ovalith::site

OVALITH_BENCHMARK_MAIN();
