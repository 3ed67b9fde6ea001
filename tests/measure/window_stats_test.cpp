// The packet arithmetic against the plain reference reading (random streams of every kind
// of time stamp), and the cases whose figures are worked out by hand.
#include "measure/window_stats.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/measure/reference_figures.h"

namespace ovalith::measure {

void PrintTo(const StreamFigures& f, std::ostream* os) {
    *os << "{packets " << f.packets << ", bytes " << f.bytes << ", ms " << f.durationMs << ", mean "
        << f.meanBps << "/" << f.meanKbps << ", fps " << f.fpsX100 << ", windows " << f.windows
        << (f.wholeWindows ? " whole" : " one") << ", peak " << f.peakBps << "/" << f.peakKbps
        << ", p95 " << f.p95Bps << "/" << f.p95Kbps << ", peak/mean " << f.peakOverMeanX100
        << ", keys " << f.keyFrames << " " << f.keyShareX100 << ", gops " << f.gops << " "
        << f.gopMeanX100 << " " << f.gopLongest << ", jumps " << f.jumps << " " << f.skippedMs
        << "}";
}

namespace {

using test::ReferenceFigures;
using test::RefPacket;

StreamFigures Measure(const std::vector<RefPacket>& packets, std::int64_t num, std::int64_t den,
                      std::int64_t window, std::optional<std::int64_t> limit = {}) {
    WindowStats stats(num, den, window, limit);
    for (const RefPacket& p : packets) {
        if (stats.Add(p.dts, p.duration, p.size, p.key) != AddResult::Added) {
            break;
        }
    }
    return stats.Figures();
}

TEST(WindowStats, AgreesWithThePlainReadingOnRandomStreams) {
    struct TimeBase {
        std::int64_t num, den, frame;  // frame: a frame's duration in the time base
    };
    const TimeBase bases[] = {
        {1, 90000, 3600}, {1, 1000, 40}, {1, 25, 1}, {1001, 30000, 1}, {1, 1200000, 48000}};
    std::mt19937_64 random(20261216);
    for (int round = 0; round < 3000; ++round) {
        const TimeBase base = bases[random() % std::size(bases)];
        const std::int64_t window = 1 + static_cast<std::int64_t>(random() % 4);
        const int count = static_cast<int>(random() % 400);
        const int gop = 1 + static_cast<int>(random() % 60);
        const bool raw = random() % 5 == 0;  // no time stamps at all
        std::vector<RefPacket> packets;
        std::int64_t dts = static_cast<std::int64_t>(random() % 100000) - 50000;
        for (int i = 0; i < count; ++i) {
            RefPacket p;
            p.duration = random() % 20 == 0 ? 0 : base.frame;
            p.size = random() % 10 == 0 ? 0 : static_cast<std::int64_t>(random() % 200000);
            p.key = i % gop == 0 || random() % 97 == 0;
            const auto roll = random() % 20;
            if (!raw && roll != 0) {
                // Mostly steady, at times a gap, a step back in time, or a jump over time not
                // recorded.
                dts += roll == 1   ? base.frame * 30
                       : roll == 2 ? -base.frame * 3
                       : roll == 3 && random() % 8 == 0
                           ? base.den / base.num * static_cast<std::int64_t>(5 + random() % 3000)
                           : base.frame;
                p.dts = dts;
            }
            packets.push_back(p);
        }
        std::optional<std::int64_t> limit;
        if (random() % 3 == 0) {
            limit = 1 + static_cast<std::int64_t>(random() % 6);
        }
        ASSERT_EQ(Measure(packets, base.num, base.den, window, limit),
                  ReferenceFigures(packets, base.num, base.den, window, limit))
            << "round " << round;
    }
}

struct Case {
    const char* what;
    std::vector<RefPacket> packets;
    std::int64_t window;
    StreamFigures expected;
};

// 1/1000 time base: a 1000-byte packet each 500 ms.
std::vector<RefPacket> Steady(int count, std::int64_t size = 1000) {
    std::vector<RefPacket> packets;
    for (int i = 0; i < count; ++i) {
        packets.push_back({i * 500, 500, size, i % 4 == 0});
    }
    return packets;
}

TEST(WindowStats, HandWorkedFigures) {
    StreamFigures steady5;  // 5 packets, 2.5 s: two whole 1 s windows of 2000 bytes
    steady5 = {5,  5000,  2500, 16000, 16, 200,  1, 2,   true, 16000,
               16, 16000, 16,   100,   2,  4000, 1, 400, 4};
    StreamFigures empty;
    empty.windowSeconds = 60;
    StreamFigures shortOne = {2,  3000,  1000, 24000, 24, 200,  60, 1,   false, 24000,
                              24, 24000, 24,   100,   1,  3333, 1,  200, 2};
    StreamFigures noTime = {1, 700, 0, 0, 0, 0, 60, 0, false, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // 1/1000: a busy second (9000 bytes) among quiet ones (1000): peak 72 kbit/s,
    // mean 13000 bytes / 5 s = 20.8 kbit/s.
    std::vector<RefPacket> burst;
    const std::int64_t sizes[] = {1000, 9000, 1000, 1000, 1000};
    for (int i = 0; i < 5; ++i) {
        burst.push_back({i * 1000, 1000, sizes[i], i == 1});
    }
    StreamFigures bursty = {5,  13000, 5000, 20800, 21, 100,  1, 5,   true, 72000,
                            72, 72000, 72,   346,   1,  6923, 1, 400, 4};
    // A live stream's first packet comes before its clock is known, the rest on a clock
    // that started elsewhere: the same figures.
    std::vector<RefPacket> late = Steady(5);
    late[0].dts.reset();
    for (RefPacket& p : late) {
        p.dts = p.dts ? std::optional<std::int64_t>(*p.dts + 129600) : std::nullopt;
    }
    const Case cases[] = {
        {"steady, trailing half window left out", Steady(5), 1, steady5},
        {"the first packet without a time stamp", late, 1, steady5},
        {"nothing", {}, 60, empty},
        {"shorter than one window", {{0, 500, 1000, true}, {500, 500, 2000, false}}, 60, shortOne},
        {"one packet without duration", {{0, 0, 700, false}}, 60, noTime},
        {"a busy second", burst, 1, bursty},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Measure(c.packets, 1, 1000, c.window), c.expected) << c.what;
    }
}

TEST(WindowStats, RefusesPacketsPastTheLimitAndTimeStampsBeyondReach) {
    WindowStats limited(1, 1000, 1, 2);
    EXPECT_EQ(limited.Add(100, 40, 10, true), AddResult::Added);
    EXPECT_EQ(limited.Add(2099, 40, 10, false), AddResult::Added);
    EXPECT_EQ(limited.Add(2100, 40, 10, false), AddResult::PastLimit);
    EXPECT_EQ(limited.Figures().bytes, 20);

    // A stamp beyond reach is a jump; a duration beyond reach is refused.
    WindowStats jumping(1, 90000, 1);
    EXPECT_EQ(jumping.Add(0, 3600, 10, true), AddResult::Added);
    EXPECT_EQ(jumping.Add(std::int64_t{90000} * kMaxWindows, 3600, 10, false), AddResult::Added);
    EXPECT_EQ(jumping.Add(0, std::int64_t{1} << 62, 10, false), AddResult::TimeTooLong);
    EXPECT_EQ(jumping.Figures().packets, 2);
    EXPECT_EQ(jumping.Figures().jumps, 1);
}

TEST(WindowStats, AJumpOverUnrecordedTimeIsLeftOutAndCounted) {
    // 1/1000: 2.5 s, then 2.5 s more 3000 s later, as a recorder joins two recordings:
    // the figures of 5 s recorded without a break, and one jump of 2997.5 s.
    std::vector<RefPacket> joined = Steady(10);
    for (std::size_t i = 5; i < joined.size(); ++i) {
        joined[i].dts = *joined[i].dts + 2997500;
    }
    StreamFigures expected = Measure(Steady(10), 1, 1000, 1);
    expected.jumps = 1;
    expected.skippedMs = 2997500;
    EXPECT_EQ(Measure(joined, 1, 1000, 1), expected);
    // A gap of 10 s is still recorded time; a gap past it is not, stamps after it kept apart.
    const std::vector<RefPacket> gaps = {{0, 500, 1000, true},
                                         {10500, 500, 1000, false},
                                         {21001, 500, 1000, false},
                                         {21501, 500, 1000, false},
                                         {21000, 500, 1000, false}};
    const StreamFigures figures = Measure(gaps, 1, 1000, 60);
    EXPECT_EQ(figures.jumps, 1);
    EXPECT_EQ(figures.skippedMs, 10001);
    EXPECT_EQ(figures.durationMs, 12500);  // 0 .. 11 s, 11.5 s, and one stepping back
    EXPECT_EQ(figures, ReferenceFigures(gaps, 1, 1000, 60));
}

TEST(NearestRank, TakesTheCeilingRank) {
    struct Rank {
        int n, percent;
        std::int64_t expected;
    };
    // Values 1..n: the entry at rank r is r.
    const Rank ranks[] = {{1, 95, 1},    {19, 95, 19}, {20, 95, 19}, {21, 95, 20},
                          {100, 95, 95}, {7, 50, 4},   {3, 0, 1}};
    for (const Rank& r : ranks) {
        std::vector<std::int64_t> values;
        for (int i = r.n; i >= 1; --i) {
            values.push_back(i);
        }
        EXPECT_EQ(NearestRank(values, r.percent), r.expected) << r.n << " at " << r.percent;
    }
    std::vector<std::int64_t> none;
    EXPECT_EQ(NearestRank(none, 95), 0);
}

}  // namespace
}  // namespace ovalith::measure
