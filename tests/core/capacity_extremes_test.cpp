// The formula over day counts and field values far outside what the dialog's lists
// produce: storage stays exact for every 32-bit day count, and nothing wraps or traps
// (the sanitizer build runs the sweep below under UndefinedBehaviorSanitizer).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/bitrate_tables.h"
#include "core/capacity.h"
#include "tests/core/input_sweep.h"
#include "tests/core/plain_reference.h"

namespace ovalith {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr EncodeMode H264 = EncodeMode::H264;
constexpr EncodeMode H265 = EncodeMode::H265;
constexpr VideoStandard PAL = VideoStandard::PAL;
constexpr VideoStandard NTSC = VideoStandard::NTSC;

struct Case {
    CapacityInputs in;
    CapacityResult out;
};

// Expected figures computed independently with exact big-integer arithmetic.
TEST(ComputeCapacity, StorageIsExactForEveryDayCount) {
    const Case cases[] = {
        // The largest total the lists allow, beyond where a 64-bit product wraps.
        {{H264, PAL, 10, 5, 32, 25, kMax, 2}, {8192, 262144, 6079859494119}},
        {{H264, PAL, 10, 5, 32, 25, 407226528, 2}, {8192, 262144, 1152921502325}},
        {{H264, PAL, 10, 5, 32, 25, 407226529, 2}, {8192, 262144, 1152921505156}},
        // The largest in-range total (30 fps over a 25 fps reference, GOP 30).
        {{H264, PAL, 10, 5, 32, 30, kMax, 30}, {9808, 313856, 7279206777138}},
        {{H264, PAL, 10, 5, 32, 30, kMin, 30}, {9808, 313856, -7279206780528}},
        {{H264, PAL, 0, 2, 1, 25, kMax, 2}, {384, 384, 8906044180}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeCapacity(c.in), c.out) << "case " << (&c - cases);
    }
}

TEST(ComputeCapacity, FieldsOutOfRangeComputeWithoutWrapping) {
    const Case cases[] = {
        {{H264, PAL, 0, 2, 1, 0, 7, 2}, {64, 64, 4}},          // frame rate 0
        {{H264, PAL, 0, 2, 1, -25, 7, 2}, {-256, -256, -19}},  // negative frame rate
        {{H264, PAL, 0, 2, 1, 25, 7, 0}, {384, 384, 29}},      // GOP 0: divisor 10
        {{H264, PAL, 0, 2, 1, 25, 7, -1}, {384, 384, 29}},     // negative divisor
        {{H264, NTSC, 0, 2, 1, 25, 7, -1}, {288, 288, 21}},
        {{H264, PAL, 0, 2, 1, 25, 7, kMin}, {384, 384, 29}},  // would wrap in 32 bits
        {{H264, PAL, 0, 2, 1, kMin, 7, kMin}, {kMin, kMin, -162349763}},
        {{H264, PAL, 0, 2, 1, kMin, 7, kMax}, {kMin, kMin, -162349763}},
        // Saturation at the limits of the result types.
        {{H264, PAL, 10, 5, kMax, 25, kMax, 2}, {8192, 17592186036224, kMax64}},
        {{H264, PAL, 10, 5, kMax, kMax, kMax, kMax}, {kMax, 4611686014132420609, kMax64}},
        {{H264, NTSC, 10, 5, kMin, kMax, kMax, kMax}, {kMax, -4611686016279904256, kMin64}},
        {{H265, NTSC, 0, 0, kMin, kMin, kMin, kMin}, {kMin, 4611686018427387904, kMin64}},
        // No table entry: every figure is 0.
        {{H264, PAL, -1, 2, 32, 25, kMax, 2}, {0, 0, 0}},
        {{H265, NTSC, 3, 6, 32, 25, kMax, 2}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeCapacity(c.in), c.out) << "case " << (&c - cases);
    }
}

int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

// Every combination of extreme and boundary values. Beyond staying silent under
// UndefinedBehaviorSanitizer, the figures must keep their arithmetic relations.
TEST(ComputeCapacity, ExtremeValueSweepKeepsTheRelations) {
    const std::int32_t modes[] = {kMin, -1, 0, 1, kMax};
    const std::int32_t rows[] = {kMin, -1, 0, 10, 11, kMax};
    const std::int32_t columns[] = {kMin, -1, 0, 5, 6, kMax};
    const std::int32_t values[] = {kMin, -1, 0, 1, 30, kMax};
    long combinations = 0;
    const auto check = [&](const CapacityInputs& in) {
        const CapacityResult r = ComputeCapacity(in);
        ++combinations;
        ASSERT_EQ(r.totalKbps, std::int64_t{r.perCameraKbps} * in.cameraCount);
        ASSERT_EQ(Sign(r.storageGB),
                  Sign(r.totalKbps) * Sign(in.days) * (r.storageGB != 0 ? 1 : 0));
        if (in.resolution < 0 || in.resolution > 10 || in.quality < 0 || in.quality > 5) {
            ASSERT_EQ(r.perCameraKbps, 0);
        }
    };
    test::ForEachInputs({.mode = modes,
                         .standard = modes,
                         .row = rows,
                         .column = columns,
                         .cameras = values,
                         .fps = values,
                         .days = values,
                         .gop = values},
                        check);
    EXPECT_EQ(combinations, 5L * 5 * 6 * 6 * 6 * 6 * 6 * 6);
}

// The per-camera figure for every table rate, frame rate 1..127 (beyond the lists' 30)
// and GOP 0..31 under both standards equals the plain reference's truncating quotient.
TEST(ComputeCapacity, PerCameraIsTheTruncatedQuotientAcrossFrameRatesAndGops) {
    for (const EncodeMode mode : {H264, H265}) {
        for (const VideoStandard standard : {PAL, NTSC}) {
            for (std::int32_t row = 0; row < kResolutionRows; ++row) {
                for (std::int32_t column = 0; column < kQualityColumns; ++column) {
                    for (std::int32_t fps = 1; fps <= 127; ++fps) {
                        for (std::int32_t gop = 0; gop <= 31; ++gop) {
                            const CapacityInputs in{mode, standard, row, column, 1, fps, 0, gop};
                            const std::int64_t expected = test::PlainPerCamera(
                                mode == H265, standard == NTSC, row, column, fps, gop);
                            ASSERT_EQ(ComputeCapacity(in).perCameraKbps, expected)
                                << "row " << row << " column " << column << " fps " << fps
                                << " gop " << gop;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace ovalith
