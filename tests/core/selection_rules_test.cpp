#include "core/selection_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovalith {
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(MaxFrameRateFor, ThirtyUpToD1AndTwentyFiveAbove) {
    const int expected[][2] = {{0, 30},  {1, 30},    {2, 25},  {5, 25},   {10, 25},
                               {-1, 30}, {kMin, 30}, {11, 25}, {kMax, 25}};
    for (const auto& e : expected) {
        EXPECT_EQ(MaxFrameRateFor(e[0]), e[1]) << "row " << e[0];
    }
}

struct CarryOver {
    int previous;
    int length;
    int selected;
};

TEST(CarryOverFrameRateIndex, KeepsTheRateWhileOfferedElseTheHighest) {
    const CarryOver cases[] = {
        {29, 25, 24},                    // "30" on CIF, then 720P: "25" selected
        {24, 30, 24},                    // "25" on 720P, then D1: stays
        {11, 25, 11},                    // "12" survives every rebuild
        {11, 30, 11},     {24, 25, 24},  // the last entry is still offered
        {25, 25, 24},     {0, 25, 0},
        {-1, 25, -1},  // no selection stays no selection
        {kMax, 25, 24},   {kMax, kMax, kMax - 1},
        {kMin, 25, kMin}, {5, kMin, kMin},  // no room below the 32-bit range
        {5, 0, -1},
    };
    for (const CarryOver& c : cases) {
        EXPECT_EQ(CarryOverFrameRateIndex(c.previous, c.length), c.selected)
            << c.previous << " into " << c.length;
    }
}

}  // namespace
}  // namespace ovalith
