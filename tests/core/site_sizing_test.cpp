// Site sizing: bytes to provide, the RAID solver at each level's boundaries and against
// every smaller disk count, days held, recorders and network load, with figures worked
// out by hand and published RAID examples.
#include "core/site_sizing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/site_units.h"

namespace ovalith::site {
namespace {

constexpr std::int64_t k4TB = 4 * kTB;

std::string Text(const std::optional<WideInt>& value) {
    return value ? DecimalText(*value) : "none";
}

TEST(NeededBytes, AllowancesOnExactBytes) {
    struct Case {
        WideInt parts;
        std::int32_t overhead;
        std::int32_t reserve;
        std::string expected;
    };
    const Case cases[] = {
        {20'000, 0, 0, "1000"},
        {20'000, 1000, 2000, "1375"},  // 1000 x 1.10 / 0.80, exactly
        {1, 0, 0, "1"},                // 0.05 bytes rounds up to a whole byte
        {333 * 20, 0, 3333, "500"},    // 333 / 0.6667 = 499.48
        {20, 0, kMaxReserveHundredths, "10000"},
        {0, kMaxAllowanceHundredths, kMaxReserveHundredths, "0"},
        {kWideIntMax, 0, 0, "8507059173023461586584365185794205287"},
        {kWideIntMax, 1, 0, "8507909878940763932743023622312784707"},
        {kWideIntMax, 0, kMaxReserveHundredths, "none"},  // x 500 does not fit
        {-1, 0, 0, "none"},
        {20, -1, 0, "none"},
        {20, kMaxAllowanceHundredths + 1, 0, "none"},
        {20, 0, -1, "none"},
        {20, 0, 10'000, "none"},  // keeping everything free leaves no room at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(NeededBytes(c.parts, c.overhead, c.reserve)), c.expected)
            << DecimalText(c.parts) << ' ' << c.overhead << ' ' << c.reserve;
    }
}

struct Solve {
    ArrayInputs in;
    WideInt needed;
    std::int64_t disks;
    WideInt usable;
};

// Published worked examples, each checked both ways (usable bytes of the stated disks, and
// the smallest array for those bytes):
// - Solaris Volume Manager Administration Guide, "Example—RAID-5 Volume"
//   (https://docs.oracle.com/cd/E19082-01/819-2789/auto33/index.html): four 2-Gbyte disks
//   in RAID-5 hold 6 Gbytes.
// - StorageReview, "RAID Capacity"
//   (http://www.storagereview.com/guide2000/ref/hdd/perf/raid/levels/techCapacity.html):
//   six 40 GB disks give 240 GB in RAID 0, 200 GB in RAID 5 and 120 GB in RAID 1+0.
// - HPE StoreEasy, "RAID 60 configuration" (https://support.hpe.com/techhub/eginfolib/
//   storage/StoreEasy/P12835-001/GUID-61BC5BB7-EE16-4E30-AB7D-E276BA9C698E.html): the
//   smallest RAID 60 has eight disks in two parity groups of four, and the disk count must
//   divide evenly by the number of groups.
// The other rows are worked by hand with 4 TB disks: the smallest array, an exact fit and
// one byte over, at each level, with spares and groups.
TEST(SmallestArray, PublishedAndBoundaryCases) {
    using L = RaidLevel;
    const ArrayInputs r0{L{0}, k4TB, 0, 2}, r1{L{1}, k4TB, 0, 2}, r5{L{5}, k4TB, 0, 2},
        r6{L{6}, k4TB, 0, 2}, r10{L{10}, k4TB, 0, 2}, r50{L{50}, k4TB, 0, 2},
        r60{L{60}, k4TB, 0, 2};
    const Solve cases[] = {
        {{L{5}, 2'000'000'000, 0, 2}, 6'000'000'000, 4, 6'000'000'000},
        {{L{0}, 40'000'000'000, 0, 2}, 240'000'000'000, 6, 240'000'000'000},
        {{L{5}, 40'000'000'000, 0, 2}, 200'000'000'000, 6, 200'000'000'000},
        {{L{10}, 40'000'000'000, 0, 2}, 120'000'000'000, 6, 120'000'000'000},
        {r60, 0, 8, 4 * k4TB},
        {r0, 0, 1, k4TB},
        {r0, 2 * k4TB, 2, 2 * k4TB},
        {r0, 2 * k4TB + 1, 3, 3 * k4TB},
        {r1, 0, 2, k4TB},
        {r1, k4TB, 2, k4TB},
        {r1, k4TB + 1, 4, 2 * k4TB},
        {r5, 0, 3, 2 * k4TB},
        {r5, 2 * k4TB, 3, 2 * k4TB},
        {r5, 2 * k4TB + 1, 4, 3 * k4TB},
        {r6, 0, 4, 2 * k4TB},
        {r6, 2 * k4TB + 1, 5, 3 * k4TB},
        {r10, 0, 4, 2 * k4TB},
        {r10, 2 * k4TB, 4, 2 * k4TB},
        {r10, 2 * k4TB + 1, 6, 3 * k4TB},
        {r50, 0, 6, 4 * k4TB},
        {r50, 3 * k4TB, 6, 4 * k4TB},  // 3 data disks over 2 groups: 2 each
        {r50, 4 * k4TB + 1, 8, 6 * k4TB},
        {{L{50}, k4TB, 0, 3}, 0, 9, 6 * k4TB},
        {r60, 4 * k4TB, 8, 4 * k4TB},
        {r60, 4 * k4TB + 1, 10, 6 * k4TB},
        {{L{5}, k4TB, 2, 2}, 2 * k4TB + 1, 6, 3 * k4TB},  // 2 hot spares on top
        {{L{60}, k4TB, 1, 2}, 0, 9, 4 * k4TB},
    };
    for (const Solve& c : cases) {
        const ArrayFigures smallest = SmallestArray(c.in, c.needed);
        const std::string what =
            std::to_string(static_cast<int>(c.in.level)) + " for " + DecimalText(c.needed);
        ASSERT_TRUE(smallest.valid) << what;
        EXPECT_EQ(smallest.disks, c.disks) << what;
        EXPECT_EQ(DecimalText(smallest.usableBytes), DecimalText(c.usable)) << what;
        const ArrayFigures stated = ArrayOf(c.in, c.disks);
        ASSERT_TRUE(stated.valid) << what;
        EXPECT_EQ(DecimalText(stated.usableBytes), DecimalText(c.usable)) << what;
    }
}

TEST(ArrayOf, CountsThatBreakALevelsRules) {
    using L = RaidLevel;
    struct Case {
        ArrayInputs in;
        std::int64_t disks;
    };
    const Case refused[] = {
        {{L{0}, k4TB, 0, 2}, 0},
        {{L{1}, k4TB, 0, 2}, 1},
        {{L{1}, k4TB, 0, 2}, 3},
        {{L{5}, k4TB, 0, 2}, 2},
        {{L{6}, k4TB, 0, 2}, 3},
        {{L{10}, k4TB, 0, 2}, 2},
        {{L{10}, k4TB, 0, 2}, 5},
        {{L{50}, k4TB, 0, 2}, 5},
        {{L{50}, k4TB, 0, 2}, 7},
        {{L{60}, k4TB, 0, 2}, 7},
        {{L{60}, k4TB, 0, 2}, 9},
        {{L{5}, k4TB, 3, 2}, 5},  // 2 left after spares
        {{L{5}, 0, 0, 2}, 4},
        {{L{5}, kMaxDiskBytes + 1, 0, 2}, 4},
        {{L{5}, k4TB, -1, 2}, 4},
        {{L{50}, k4TB, 0, 0}, 6},
        {{static_cast<L>(7), k4TB, 0, 2}, 4},
        {{L{0}, k4TB, 0, 2}, kMaxDisks + 1},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(ArrayOf(c.in, c.disks).valid)
            << static_cast<int>(c.in.level) << " with " << c.disks;
    }
    EXPECT_FALSE(SmallestArray({L{0}, 1, 0, 2}, WideInt{kMaxDisks} + 1).valid);
    EXPECT_TRUE(SmallestArray({L{0}, 1, 0, 2}, WideInt{kMaxDisks}).valid);
    EXPECT_FALSE(SmallestArray({L{5}, k4TB, 0, 2}, -1).valid);
}

// The solver against a search over every disk count: its array follows the rules and holds
// the bytes, and no smaller count does both.
TEST(SmallestArray, NoSmallerCountHoldsTheBytes) {
    using L = RaidLevel;
    const L levels[] = {L{0}, L{1}, L{5}, L{6}, L{10}, L{50}, L{60}};
    for (L level : levels) {
        for (std::int64_t spares = 0; spares <= 2; ++spares) {
            for (std::int64_t groups = 1; groups <= 4; ++groups) {
                const ArrayInputs in{level, 1000, spares, groups};
                for (std::int64_t needed = 0; needed <= 20'001; needed += 999) {
                    const ArrayFigures got = SmallestArray(in, needed);
                    ASSERT_TRUE(got.valid);
                    const ArrayFigures again = ArrayOf(in, got.disks);
                    ASSERT_TRUE(again.valid && again.usableBytes == got.usableBytes);
                    ASSERT_GE(got.usableBytes, needed);
                    for (std::int64_t fewer = 0; fewer < got.disks; ++fewer) {
                        const ArrayFigures smaller = ArrayOf(in, fewer);
                        ASSERT_FALSE(smaller.valid && smaller.usableBytes >= needed)
                            << static_cast<int>(level) << ' ' << spares << ' ' << groups << ' '
                            << needed << ": " << fewer << " disks suffice, not " << got.disks;
                    }
                }
            }
        }
    }
}

TEST(FillHundredths, ShareOfTheArrayRoundedUp) {
    EXPECT_EQ(Text(FillHundredths(6 * kTB, 8 * kTB)), "7500");
    EXPECT_EQ(Text(FillHundredths(1, 3)), "3334");  // 33.333... %
    EXPECT_EQ(Text(FillHundredths(8 * kTB, 8 * kTB)), "10000");
    EXPECT_EQ(Text(FillHundredths(0, 8 * kTB)), "0");
    EXPECT_EQ(Text(FillHundredths(kWideIntMax, kTB)), "1701411834604692317316873037159");
    EXPECT_EQ(Text(FillHundredths(kWideIntMax, 1)), "none");
    EXPECT_EQ(Text(FillHundredths(1, 0)), "none");
    EXPECT_EQ(Text(FillHundredths(-1, 3)), "none");
}

TEST(DaysHeld, WholeDaysAfterAllowances) {
    // 8 TB against the start-up day (4,147,200,000 bytes): 1929.01 days; with 10 %
    // overhead and 20 % reserve 8 x 0.8 / (4.1472 x 1.1) = 1402.9 days.
    const WideInt day = 82'944'000'000;  // in twentieths of a byte
    EXPECT_EQ(DecimalText(DaysHeld(2 * k4TB, day, 0, 0).days), "1929");
    EXPECT_EQ(DecimalText(DaysHeld(2 * k4TB, day, 1000, 2000).days), "1402");
    EXPECT_EQ(DecimalText(DaysHeld(k4TB, 20 * k4TB, 0, 0).days), "1");  // exactly one day
    EXPECT_EQ(DecimalText(DaysHeld(k4TB - 1, 20 * k4TB, 0, 0).days), "0");
    EXPECT_EQ(DecimalText(DaysHeld(k4TB, kWideIntMax, kMaxAllowanceHundredths, 0).days), "0");

    const DaysFigures idle = DaysHeld(k4TB, 0, 0, 0);
    EXPECT_TRUE(idle.valid);
    EXPECT_TRUE(idle.neverFills);
    EXPECT_FALSE(DaysHeld(k4TB, day, 0, 0).neverFills);

    EXPECT_FALSE(DaysHeld(-1, day, 0, 0).valid);
    EXPECT_FALSE(DaysHeld(k4TB, -1, 0, 0).valid);
    EXPECT_FALSE(DaysHeld(k4TB, day, 0, 10'000).valid);
    EXPECT_FALSE(DaysHeld(WideInt{kMaxDisks} * kMaxDiskBytes + 1, day, 0, 0).valid);
    EXPECT_TRUE(DaysHeld(WideInt{kMaxDisks} * kMaxDiskBytes, 1, 0, 0).valid);
}

TEST(CountRecorders, LargerOfIngestAndBays) {
    struct Case {
        RecorderInputs in;
        WideInt kbps;
        std::int64_t disks;
        std::int64_t forIngest, forDisks, recorders;
    };
    const Case cases[] = {
        // 186.88 Mbit/s x 1.2 = 224.26 against 100 Mbit/s: 3; 17 disks in bays of 8: 3.
        {{100, 8, 2000}, 186'880, 17, 3, 3, 3}, {{100, 4, 2000}, 186'880, 17, 3, 5, 5},
        {{100, 0, 0}, 200'000, 17, 2, 0, 2},  // exactly two recorders' worth
        {{100, 0, 0}, 200'001, 17, 3, 0, 3},    {{0, 16, 0}, 200'001, 16, 0, 1, 1},
        {{0, 0, 0}, 200'001, 16, 0, 0, 0},  // nothing to count against
    };
    for (const Case& c : cases) {
        const RecorderFigures f = CountRecorders(c.in, c.kbps, c.disks);
        ASSERT_TRUE(f.valid);
        EXPECT_EQ(f.forIngest, c.forIngest);
        EXPECT_EQ(f.forDisks, c.forDisks);
        EXPECT_EQ(f.recorders, c.recorders);
    }
    EXPECT_FALSE(CountRecorders({-1, 0, 0}, 1, 1).valid);
    EXPECT_FALSE(CountRecorders({1, 0, kMaxAllowanceHundredths + 1}, 1, 1).valid);
    EXPECT_FALSE(CountRecorders({1, 0, 0}, kWideIntMax, 1).valid);  // past int64 recorders
}

TEST(NetworkLoad, LoadShareAndLimit) {
    // 186,880 kbit/s with 5 % overhead: 196.2240 Mbit/s, 19.6224 % of a 1000 Mbit/s link.
    const NetworkFigures f = NetworkLoad({1000, 500, 7000}, 186'880);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(DecimalText(f.loadHundredthsMbps), "19623");
    EXPECT_EQ(DecimalText(f.shareHundredths), "1963");
    EXPECT_FALSE(f.aboveLimit);

    EXPECT_FALSE(NetworkLoad({1000, 0, 7000}, 700'000).aboveLimit);  // exactly at the limit
    EXPECT_TRUE(NetworkLoad({1000, 0, 7000}, 700'001).aboveLimit);
    EXPECT_EQ(DecimalText(NetworkLoad({1000, 0, 7000}, 700'000).shareHundredths), "7000");
    EXPECT_EQ(DecimalText(NetworkLoad({1000, 0, 7000}, 2'500'000).shareHundredths), "25000");

    EXPECT_FALSE(NetworkLoad({0, 0, 7000}, 1).valid);
    EXPECT_FALSE(NetworkLoad({1000, -1, 7000}, 1).valid);
    EXPECT_FALSE(NetworkLoad({1000, 0, -1}, 1).valid);
    EXPECT_FALSE(NetworkLoad({1000, 1, 7000}, kWideIntMax).valid);
}

TEST(AddGroup, SumsExactlyAndStopsAtOverflow) {
    SiteTotals totals;
    AddGroup(totals, ComputeGroup({384, 0, 0, 1, 7}));
    AddGroup(totals, ComputeGroup({4096, 512, 64, 40, 30, 1200, 2500}));
    ASSERT_TRUE(totals.valid);
    EXPECT_EQ(DecimalText(totals.totalKbps), "187264");
    EXPECT_EQ(DecimalText(totals.dayParts), "5128704000000");  // 82,944,000,000 + 5,045,760,000,000
    EXPECT_EQ(DecimalText(totals.storageParts), "151953408000000");

    SiteTotals full;
    full.storageParts = kWideIntMax - 5;
    GroupFigures six;
    six.valid = true;
    six.storageParts = 6;
    AddGroup(full, six);
    EXPECT_FALSE(full.valid);
    EXPECT_TRUE(full.storageParts == 0);

    SiteTotals refused;
    AddGroup(refused, ComputeGroup({384, 0, 0, 0, 7}));  // no cameras
    EXPECT_FALSE(refused.valid);
    AddGroup(refused, ComputeGroup({384, 0, 0, 1, 7}));  // stays refused
    EXPECT_FALSE(refused.valid);
}

TEST(SiteUnits, RoundingRule) {
    EXPECT_EQ(DecimalText(HundredthsOf(6 * k4TB, kTB, Rounding::Down)), "2400");
    EXPECT_EQ(DecimalText(HundredthsOf(6 * k4TB, kTiB, Rounding::Down)), "2182");  // 21.8279
    EXPECT_EQ(DecimalText(HundredthsOf(6 * k4TB, kTiB, Rounding::Up)), "2183");
    EXPECT_EQ(DecimalText(HundredthsOf(kTiB, kTiB, Rounding::Up)), "100");
    EXPECT_EQ(DecimalText(GBUp(29'030'400'000)), "30");
    EXPECT_EQ(DecimalText(GBUp(29'000'000'000)), "29");
    EXPECT_EQ(DecimalText(BytesUp(27)), "2");
    EXPECT_EQ(DecimalText(BytesUp(40)), "2");
    EXPECT_EQ(HundredthsText(2182), "21.82");
    EXPECT_EQ(HundredthsText(5), "0.05");
    EXPECT_EQ(HundredthsText(0), "0.00");
    EXPECT_EQ(HundredthsText(-5), "-0.05");
    EXPECT_EQ(HundredthsText(-1234), "-12.34");
    EXPECT_EQ(DecimalText(kWideIntMax), "170141183460469231731687303715884105727");
    EXPECT_EQ(DecimalText(-kWideIntMax - 1), "-170141183460469231731687303715884105728");
}

// A two-group site worked by hand: the start-up group and 40 cameras of 4672 kbit/s
// recording 12 h at 25 % for 30 days; 10 % overhead, 20 % reserve, RAID 6 of 4 TB disks
// with one spare, recorders of 100 Mbit/s with 4 bays and 20 % headroom, a 1000 Mbit/s
// link with 5 % protocol overhead.
TEST(SizeSite, AllPartsFromOneSite) {
    SiteTotals totals;
    AddGroup(totals, ComputeGroup({384, 0, 0, 1, 7}));
    AddGroup(totals, ComputeGroup({4096, 512, 64, 40, 30, 1200, 2500}));
    SiteInputs in;
    in.overheadHundredths = 1000;
    in.reserveHundredths = 2000;
    in.array = ArrayInputs{RaidLevel{6}, k4TB, 1, 2};
    in.recorders = RecorderInputs{100, 4, 2000};
    in.network = NetworkInputs{1000, 500, 7000};
    const SiteFigures f = SizeSite(totals, in);
    // 7,597,670,400,000 bytes x 1.1 / 0.8, exactly.
    EXPECT_EQ(Text(f.neededBytes), "10446796800000");
    // 3 data disks + 2 parity + 1 spare; 10.45 of 12 TB used; 12 TB x 0.8 / (256.44 GB
    // a day x 1.1) = 34.03 days.
    EXPECT_EQ(f.array.disks, 6);
    EXPECT_EQ(DecimalText(f.array.usableBytes), "12000000000000");
    EXPECT_EQ(Text(f.fillHundredths), "8706");
    EXPECT_EQ(DecimalText(f.days.days), "34");
    // 187.264 Mbit/s x 1.2 = 224.7 over 100: 3; 6 disks in bays of 4: 2.
    EXPECT_EQ(f.recorders.recorders, 3);
    EXPECT_EQ(f.recorders.forDisks, 2);
    // 187,264 kbit/s x 1.05 = 196.6272 Mbit/s, 19.66 % of the link.
    EXPECT_EQ(DecimalText(f.network.loadHundredthsMbps), "19663");
    EXPECT_EQ(DecimalText(f.network.shareHundredths), "1967");
    EXPECT_FALSE(f.network.aboveLimit);

    const SiteFigures bare = SizeSite(totals, SiteInputs{});
    EXPECT_EQ(Text(bare.neededBytes), "7597670400000");
    EXPECT_FALSE(bare.array.valid || bare.days.valid || bare.recorders.valid ||
                 bare.network.valid || bare.fillHundredths);

    SiteTotals refused;
    refused.valid = false;
    EXPECT_FALSE(SizeSite(refused, in).neededBytes);
}

}  // namespace
}  // namespace ovalith::site
