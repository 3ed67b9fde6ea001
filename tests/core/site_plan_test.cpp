// One camera group's figures: hand-worked cases, a published bitrate-by-time example,
// the dialog's own figure for every input its lists allow, the input ranges and the
// largest inputs, which would wrap 64-bit arithmetic.
#include "core/site_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/choice_lists.h"
#include "core/domain_limits.h"
#include "core/selection_rules.h"
#include "tests/core/input_sweep.h"
#include "tests/core/plain_reference.h"

namespace ovalith::site {
namespace {

std::string Text(WideInt value) { return test::DecimalText(value); }

// Published example, worked again here: "Streaming media", section "Streaming bandwidth
// and storage" (https://primidi.com/streaming_media/streaming_bandwidth_and_storage):
// one hour at 300 kbit/s is 3,600 s x 300,000 bit/s / 8 = 135,000,000 bytes ("around
// 128 MB" of 2^20 bytes), and 500 kbit/s for 3 hours to 3,000 viewers is 1,931,190 MB of
// 2^20 bytes, that is 2,025,000,000,000 bytes. Hours and shares below are in hundredths.
TEST(ComputeGroup, WorkedExamples) {
    struct Case {
        GroupInputs in;
        std::int64_t perCamera;
        std::int64_t total;
        std::string dayBytesTimes20;
        std::string storageBytesTimes20;
        std::string storageGB;
    };
    const Case cases[] = {
        // Start-up inputs: 384 kbit/s x 125 x 86,400 s = 4,147,200,000 bytes a day, 7 days
        // = 29,030,400,000 bytes = 29 GB, the dialog's figure.
        {{384, 0, 0, 1, 7, 2400, 10000}, 384, 384, "82944000000", "580608000000", "29"},
        // 4096 + 512 + 64 = 4672 kbit/s, 40 cameras = 186,880 kbit/s; 12 h at 25 %:
        // 186,880 x 125 x 3600 x 12 / 4 = 252,288,000,000 bytes a day, 30 days
        // 7,568,640,000,000 bytes = 7568 GB.
        {{4096, 512, 64, 40, 30, 1200, 2500},
         4672,
         186880,
         "5045760000000",
         "151372800000000",
         "7568"},
        // 1 kbit/s for 0.01 h at 0.01 %: 0.45 bytes a day (9 twentieths), 3 days 1.35 bytes.
        {{1, 0, 0, 1, 3, 1, 1}, 1, 1, "9", "27", "0"},
        // Nothing recorded: no hours, or no share, or no days.
        {{5000, 0, 0, 10, 30, 0, 10000}, 5000, 50000, "0", "0", "0"},
        {{5000, 0, 0, 10, 30, 2400, 0}, 5000, 50000, "0", "0", "0"},
        {{5000, 0, 0, 10, 0, 2400, 10000}, 5000, 50000, "10800000000000", "0", "0"},
        // Published: 300 kbit/s for one hour, one day kept: 135,000,000 bytes.
        {{300, 0, 0, 1, 1, 100, 10000}, 300, 300, "2700000000", "2700000000", "0"},
        // Published: 500 kbit/s x 3,000 streams for 3 hours: 2,025,000,000,000 bytes.
        {{500, 0, 0, 3000, 1, 300, 10000},
         500,
         1500000,
         "40500000000000",
         "40500000000000",
         "2025"},
        // Every input at its largest: the storage needs 107 bits.
        {{kMaxMainKbps, kMaxSubKbps, kMaxAudioKbps, kMaxGroupCameras, kMaxGroupDays,
          kFullDayHundredths, kFullShareHundredths},
         200010000,
         200010000000000,
         "43202160000000000000000",
         "92775932115077520000000000000000",
         "4638796605753876000000"},
    };
    for (const Case& c : cases) {
        const GroupFigures f = ComputeGroup(c.in);
        EXPECT_TRUE(f.valid) << c.storageGB;
        EXPECT_EQ(f.perCameraKbps, c.perCamera) << c.storageGB;
        EXPECT_EQ(f.totalKbps, c.total) << c.storageGB;
        EXPECT_EQ(Text(f.dayParts), c.dayBytesTimes20) << c.storageGB;
        EXPECT_EQ(Text(f.storageParts), c.storageBytesTimes20) << c.storageGB;
        EXPECT_EQ(Text(f.storageGB), c.storageGB);
    }
}

TEST(ComputeGroup, InputsOutsideTheirRangesGiveNoFigures) {
    const GroupInputs good{1000, 0, 0, 1, 7, 2400, 10000};
    ASSERT_TRUE(ComputeGroup(good).valid);
    const auto with = [&](auto change) {
        GroupInputs in = good;
        change(in);
        return ComputeGroup(in);
    };
    const GroupFigures refused[] = {
        with([](GroupInputs& in) { in.mainKbps = -1; }),
        with([](GroupInputs& in) { in.mainKbps = kMaxMainKbps + 1; }),
        with([](GroupInputs& in) { in.subKbps = -1; }),
        with([](GroupInputs& in) { in.subKbps = kMaxSubKbps + 1; }),
        with([](GroupInputs& in) { in.audioKbps = kMaxAudioKbps + 1; }),
        with([](GroupInputs& in) { in.cameras = 0; }),
        with([](GroupInputs& in) { in.cameras = kMaxGroupCameras + 1; }),
        with([](GroupInputs& in) { in.days = -1; }),
        with([](GroupInputs& in) { in.days = kMaxGroupDays + 1; }),
        with([](GroupInputs& in) { in.hoursHundredths = -1; }),
        with([](GroupInputs& in) { in.hoursHundredths = kFullDayHundredths + 1; }),
        with([](GroupInputs& in) { in.eventHundredths = -1; }),
        with([](GroupInputs& in) { in.eventHundredths = kFullShareHundredths + 1; }),
    };
    for (const GroupFigures& f : refused) {
        EXPECT_FALSE(f.valid);
        EXPECT_EQ(f.totalKbps, 0);
        EXPECT_TRUE(f.storageParts == 0);
    }
}

// For every combination of the dialog's lists at several day counts, the dialog's three
// figures and a group's (the table rate, all day at full share) both equal the plain
// reference's: the table typed in again and storage in 128-bit arithmetic.
TEST(ComputeGroup, DialogAndGroupFiguresEqualThePlainReference) {
    const std::int32_t modes[] = {0, 1};
    const std::int32_t dayCounts[] = {0, 1, 7, 31, 365, 400, 2'147'483'647};
    const std::int32_t gops[] = {kStartupInputs.gop};
    std::int64_t checked = 0;
    const auto check = [&](const CapacityInputs& in) {
        if (in.frameRate > (in.resolution <= 1 ? 30 : 25)) {
            return;  // not in this resolution's frame-rate list
        }
        const std::int64_t perCamera = test::PlainPerCamera(
            in.encodeMode == EncodeMode::H265, in.videoStandard == VideoStandard::NTSC,
            in.resolution, in.quality, in.frameRate, in.gop);
        const std::int64_t total = perCamera * in.cameraCount;
        const std::string storage = test::DecimalText(test::PlainStorageGB(total, in.days));
        const CapacityResult dialog = ComputeCapacity(in);
        const GroupFigures group = ComputeGroup({TableMainKbps(in), 0, 0, in.cameraCount, in.days});
        ASSERT_EQ(dialog.perCameraKbps, perCamera);
        ASSERT_EQ(dialog.totalKbps, total);
        ASSERT_EQ(std::to_string(dialog.storageGB), storage);
        ASSERT_EQ(group.perCameraKbps, perCamera);
        ASSERT_EQ(group.totalKbps, total);
        ASSERT_EQ(Text(group.storageGB), storage);
        ++checked;
    };
    test::ForEachInputs({.mode = modes,
                         .standard = modes,
                         .row = test::Range(0, kResolutionRows - 1),
                         .column = test::Range(0, kQualityColumns - 1),
                         .cameras = test::Range(1, kCameraCountEntries),
                         .fps = test::Range(1, kMaxFrameRateLowRows),
                         .days = dayCounts,
                         .gop = gops},
                        check);
    EXPECT_EQ(checked, 2 * 2 * 6 * (2 * 30 + 9 * 25) * 32 * 7);
}

// Hours and event shares in hundredths against the plain byte count: a day records
// total x 125 x 36 x hours x share / 10^4 bytes (hours and share in hundredths), whole
// GB of the retention rounded down.
TEST(ComputeGroup, HoursAndSharesEqualThePlainByteCount) {
    const std::int64_t totals[] = {1, 384, 4672, 100000000};
    const std::int32_t hours[] = {0, 1, 99, 1200, 2399, 2400};
    const std::int32_t shares[] = {0, 1, 2500, 3333, 9999, 10000};
    const std::int32_t days[] = {0, 1, 30, 400};
    for (const std::int64_t kbps : totals) {
        for (const std::int32_t h : hours) {
            for (const std::int32_t p : shares) {
                for (const std::int32_t d : days) {
                    const GroupFigures f = ComputeGroup({kbps, 0, 0, 1, d, h, p});
                    // kbit/s x 125 bytes x 3600 s x (h / 100) hours x (p / 10^4): the byte
                    // count times 10^6 is an integer.
                    const test::PlainInt micro =
                        static_cast<test::PlainInt>(kbps) * 125 * 3600 * h * p * d;
                    ASSERT_EQ(Text(f.storageGB), test::DecimalText(micro / 1'000'000'000'000'000))
                        << kbps << " kbit/s, " << h << " hundredths of hours, " << p
                        << " hundredths of percent, " << d << " days";
                }
            }
        }
    }
}

}  // namespace
}  // namespace ovalith::site
