#include "core/capacity.h"

#include <gtest/gtest.h>

#include "core/bitrate_tables.h"

namespace ovalith {
namespace {

constexpr EncodeMode H264 = EncodeMode::H264;
constexpr EncodeMode H265 = EncodeMode::H265;
constexpr VideoStandard PAL = VideoStandard::PAL;
constexpr VideoStandard NTSC = VideoStandard::NTSC;

struct Example {
    CapacityInputs in;
    CapacityResult out;
};

// Inputs in the order encode mode, standard, row, column, cameras, fps, days, GOP.
TEST(ComputeCapacity, WorkedExamples) {
    const Example examples[] = {
        {{H264, PAL, 0, 2, 1, 25, 7, 2}, {384, 384, 29}},
        {{H264, PAL, 0, 2, 1, 30, 7, 2}, {448, 448, 33}},
        {{H264, NTSC, 0, 2, 1, 30, 7, 2}, {384, 384, 29}},
        {{H264, NTSC, 1, 2, 1, 25, 7, 2}, {877, 877, 66}},
        {{H264, NTSC, 2, 2, 1, 25, 7, 2}, {1755, 1755, 132}},
        {{H264, NTSC, 2, 2, 32, 25, 7, 2}, {1755, 56160, 4245}},
        {{H265, NTSC, 5, 3, 16, 25, 30, 2}, {2281, 36496, 11824}},
        {{H265, PAL, 0, 3, 1, 25, 7, 2}, {512, 512, 38}},
        {{H265, PAL, 0, 4, 1, 25, 7, 2}, {499, 499, 37}},
        {{H264, PAL, 0, 2, 1, 10, 7, 1}, {219, 219, 16}},
        {{H264, PAL, 0, 2, 1, 10, 7, 2}, {192, 192, 14}},
        {{H264, PAL, 0, 2, 1, 10, 7, 30}, {156, 156, 11}},
        {{H265, NTSC, 0, 0, 1, 1, 7, 30}, {1, 1, 0}},
        {{H264, PAL, 10, 5, 32, 25, 365, 2}, {8192, 262144, 1033371}},
        {{H264, PAL, 0, 2, 1, 25, 0, 2}, {384, 384, 0}},
        {{H264, PAL, 0, 2, 1, 25, -7, 2}, {384, 384, -29}},
        // Choosing H.265 at the start-up values.
        {{H265, PAL, 0, 2, 1, 25, 7, 2}, {249, 249, 18}},
    };
    for (const Example& e : examples) {
        const CapacityResult r = ComputeCapacity(e.in);
        EXPECT_EQ(r.perCameraKbps, e.out.perCameraKbps) << "row " << (&e - examples);
        EXPECT_EQ(r.totalKbps, e.out.totalKbps) << "row " << (&e - examples);
        EXPECT_EQ(r.storageGB, e.out.storageGB) << "row " << (&e - examples);
    }
}

TEST(CapacityInputs, DefaultsAreTheStartUpInputs) {
    const CapacityInputs startUp{H264, PAL, 0, 2, 1, 25, 7, 2};
    EXPECT_EQ(CapacityInputs{}, startUp);
}

TEST(ComputeCapacity, ReferenceFrameRateGivesTheTableBitrate) {
    for (VideoStandard standard : {PAL, NTSC}) {
        for (EncodeMode mode : {H264, H265}) {
            for (int row = 0; row < kResolutionRows; ++row) {
                for (int column = 0; column < kQualityColumns; ++column) {
                    for (int gop = 1; gop <= 30; ++gop) {
                        CapacityInputs in{mode, standard, row, column, 1, 0, 7, gop};
                        in.frameRate = ReferenceFrameRateFor(standard);
                        ASSERT_EQ(ComputeCapacity(in).perCameraKbps, BitrateFor(mode, row, column))
                            << row << "," << column << " gop " << gop;
                    }
                }
            }
        }
    }
}

TEST(ComputeCapacity, NegativeDaysMirrorPositiveDays) {
    for (int days : {1, 7, 365, 100000, 2147483647}) {
        CapacityInputs in{H264, NTSC, 7, 4, 13, 17, days, 5};
        const CapacityResult forward = ComputeCapacity(in);
        in.days = -days;
        const CapacityResult backward = ComputeCapacity(in);
        EXPECT_GT(forward.storageGB, 0) << days;
        EXPECT_EQ(backward.storageGB, -forward.storageGB) << days;
        EXPECT_EQ(backward.totalKbps, forward.totalKbps) << days;
    }
}

TEST(ComputeCapacity, FrameRateBelowAndAboveTheReferenceScalesLessThanProportionally) {
    for (int gop : {1, 2, 10, 30}) {
        const int at25 = ComputeCapacity({H264, PAL, 5, 5, 1, 25, 7, gop}).perCameraKbps;
        const int at10 = ComputeCapacity({H264, PAL, 5, 5, 1, 10, 7, gop}).perCameraKbps;
        const int at30 = ComputeCapacity({H264, PAL, 5, 5, 1, 30, 7, gop}).perCameraKbps;
        EXPECT_LT(at10, at25);
        EXPECT_GT(at10, at25 * 10 / 25);
        EXPECT_GT(at30, at25);
        EXPECT_LE(at30, at25 * 30 / 25);
    }
}

}  // namespace
}  // namespace ovalith
