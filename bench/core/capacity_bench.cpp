// ComputeCapacity per call and over every combination the dialog's lists allow,
// each against the plain 32/64-bit formula (exact only within the ranges, with no
// protection at the extremes) measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/common/bench_run.h"
#include "core/bitrate_tables.h"
#include "core/capacity.h"
#include "core/choice_lists.h"
#include "core/selection_rules.h"

namespace ovalith {
namespace {

// The straightforward formula in 32 and 64 bits: the baseline the mended, wrap-free
// ComputeCapacity is compared against.
CapacityResult PlainFormula(const CapacityInputs& in) {
    const std::int32_t reference = ReferenceFrameRateFor(in.videoStandard);
    const std::int32_t rate = BitrateFor(in.encodeMode, in.resolution, in.quality);
    const std::int32_t perCamera = (in.frameRate * in.gop + 10) * rate / (in.gop * reference + 10);
    const std::int64_t total = std::int64_t{perCamera * in.cameraCount};
    return {perCamera, total, std::int64_t{in.days} * total * 86400 / 8000000};
}

// Every combination of the lists: 2 x 2 x 11 x 6 x 32 x (30 or 25 frame rates).
std::vector<CapacityInputs> AllCombinations() {
    std::vector<CapacityInputs> all;
    for (int mode = 0; mode < 2; ++mode) {
        for (int standard = 0; standard < 2; ++standard) {
            for (int row = 0; row < kResolutionRows; ++row) {
                for (int column = 0; column < kQualityColumns; ++column) {
                    for (int cameras = 1; cameras <= kCameraCountEntries; ++cameras) {
                        for (int fps = 1; fps <= MaxFrameRateFor(row); ++fps) {
                            all.push_back({static_cast<EncodeMode>(mode),
                                           static_cast<VideoStandard>(standard), row, column,
                                           cameras, fps, 7, 2});
                        }
                    }
                }
            }
        }
    }
    return all;
}

const std::vector<CapacityInputs>& Combinations() {
    static const std::vector<CapacityInputs> all = AllCombinations();
    return all;
}

template <CapacityResult (*Formula)(const CapacityInputs&)>
std::int64_t Sweep(const std::vector<CapacityInputs>& all) {
    std::int64_t sum = 0;
    for (const CapacityInputs& in : all) {
        const CapacityResult r = Formula(in);
        sum += r.perCameraKbps + r.totalKbps + r.storageGB;
    }
    return sum;
}

template <CapacityResult (*Formula)(const CapacityInputs&)>
void PerCall(benchmark::State& state) {
    const auto& all = Combinations();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Formula(all[i]));
        i = i + 1 == all.size() ? 0 : i + 1;
    }
}

void BM_ComputeCapacityPerCall(benchmark::State& state) { PerCall<ComputeCapacity>(state); }
void BM_PlainFormulaPerCall(benchmark::State& state) { PerCall<PlainFormula>(state); }

// The full sweep, timed for ComputeCapacity and for the plain formula in each
// iteration, so the ratio comes from one run on the same machine state.
void BM_SweepAllCombinations(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const auto& all = Combinations();
    double coreSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(Sweep<ComputeCapacity>(all));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Sweep<PlainFormula>(all));
        const auto t2 = Clock::now();
        coreSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double calls = static_cast<double>(all.size()) * static_cast<double>(state.iterations());
    state.counters["combinations"] = static_cast<double>(all.size());
    state.counters["core_calls_per_s"] = calls / coreSeconds;
    state.counters["plain_calls_per_s"] = calls / plainSeconds;
    state.counters["core_time_over_plain"] = coreSeconds / plainSeconds;
}

BENCHMARK(BM_ComputeCapacityPerCall);
BENCHMARK(BM_PlainFormulaPerCall);
BENCHMARK(BM_SweepAllCombinations)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ovalith

OVALITH_BENCHMARK_MAIN();
