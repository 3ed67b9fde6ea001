// The report's chart arithmetic: which groups get their own bar while the groups stream
// through, and the step of a value axis.
#include "planning/report/html_charts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace pl = ovalith::planning;

// Against a whole sort of every group: the largest by storage, equal storage in table order,
// the others counted and summed, for bar counts from none to more than the groups.
TEST(LargestGroups, KeepsTheLargestInTableOrderAndSumsTheRest) {
    std::mt19937 random(20261217);
    for (const std::size_t bars : {0u, 1u, 3u, 24u, 500u}) {
        for (int round = 0; round < 20; ++round) {
            pl::LargestGroups kept(bars);
            struct Group {
                std::int64_t number;
                std::int64_t gb;
            };
            std::vector<Group> all;
            const int count = static_cast<int>(random() % 300);
            for (int i = 1; i <= count; ++i) {
                // Few distinct sizes, so that many are equal; now and then a huge one.
                const std::int64_t gb = random() % 50 == 0
                                            ? std::int64_t{1} << 62
                                            : static_cast<std::int64_t>(random() % 8);
                all.push_back({i, gb});
                kept.Add(i, "group " + std::to_string(i), gb);
            }
            std::stable_sort(all.begin(), all.end(),
                             [](const Group& a, const Group& b) { return a.gb > b.gb; });
            const std::size_t shown = std::min(bars, all.size());
            const std::vector<pl::StorageBar> largest = kept.Largest();
            ASSERT_EQ(largest.size(), shown) << bars;
            for (std::size_t k = 0; k < shown; ++k) {
                EXPECT_EQ(largest[k].number, all[k].number) << bars << " " << k;
                EXPECT_TRUE(largest[k].gb == ovalith::WideInt{all[k].gb});
                EXPECT_EQ(largest[k].name, "group " + std::to_string(all[k].number));
            }
            ovalith::WideInt others = 0;
            for (std::size_t k = shown; k < all.size(); ++k) others += all[k].gb;
            EXPECT_EQ(kept.otherGroups(), static_cast<std::int64_t>(all.size() - shown));
            EXPECT_TRUE(kept.otherGb() == others) << bars;
        }
    }
}

// A step of 1, 2 or 5 times a power of ten, the smallest that reaches `most` in at most
// five steps, up to the largest 64-bit count.
TEST(RoundTickStep, IsTheSmallestRoundStepReachingTheMostInFiveSteps) {
    const struct {
        std::int64_t most, step;
    } cases[] = {{1, 1},
                 {5, 1},
                 {6, 2},
                 {10, 2},
                 {11, 5},
                 {25, 5},
                 {26, 10},
                 {100, 20},
                 {101, 50},
                 {999'999, 200'000},
                 {std::numeric_limits<std::int64_t>::max(), 2'000'000'000'000'000'000}};
    for (const auto& c : cases) EXPECT_EQ(pl::RoundTickStep(c.most), c.step) << c.most;

    std::mt19937_64 random(7);
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t most = 1 + static_cast<std::int64_t>(random() >> (random() % 63 + 1));
        const std::int64_t step = pl::RoundTickStep(most);
        std::int64_t power = step;
        while (power % 10 == 0) power /= 10;
        EXPECT_TRUE(power == 1 || power == 2 || power == 5) << most << " " << step;
        EXPECT_LT((most - 1) / step, 5) << most;
        // The round step below it would take more than five.
        const std::int64_t smaller = power == 5 ? step / 5 * 2 : step / 2;
        if (smaller > 0) {
            EXPECT_GE((most - 1) / smaller, 5) << most << " " << step;
        }
    }
}
