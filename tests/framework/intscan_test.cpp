#include "ui/framework/intscan.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct ScanCase {
    const char* text;
    std::optional<std::int64_t> value32;  // as int32 after wrapping
    std::optional<std::int64_t> value64;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, ReadsLikeDecimalScan) {
    const ScanCase& c = GetParam();
    const auto v32 = AfxScanInt32(c.text);
    const auto v64 = AfxScanInt64(c.text);
    ASSERT_EQ(v32.has_value(), c.value32.has_value());
    ASSERT_EQ(v64.has_value(), c.value64.has_value());
    if (c.value32) {
        EXPECT_EQ(*v32, *c.value32);
    }
    if (c.value64) {
        EXPECT_EQ(*v64, *c.value64);
    }
}

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, ScanTest,
    ::testing::Values(
        ScanCase{"42", 42, 42}, ScanCase{"  \t 42", 42, 42}, ScanCase{"+7", 7, 7},
        ScanCase{"-7", -7, -7}, ScanCase{"007", 7, 7}, ScanCase{"12abc", 12, 12},
        ScanCase{"3 4", 3, 3}, ScanCase{"", std::nullopt, std::nullopt},
        ScanCase{"   ", std::nullopt, std::nullopt}, ScanCase{"abc", std::nullopt, std::nullopt},
        ScanCase{"-", std::nullopt, std::nullopt}, ScanCase{"+-1", std::nullopt, std::nullopt},
        ScanCase{"- 1", std::nullopt, std::nullopt}, ScanCase{"2147483647", 2147483647, 2147483647},
        ScanCase{"2147483648", kMin32, 2147483648LL}, ScanCase{"4294967301", 5, 4294967301LL},
        ScanCase{"-2147483649", 2147483647, -2147483649LL},
        ScanCase{"9223372036854775808", 0, kMin64}, ScanCase{"18446744073709551621", 5, 5}));

TEST(ScanTest, VeryLongDigitRunsWrapWithoutOverflowTraps) {
    const std::string digits(500, '9');
    // 10^500 = 2^500 x 5^500 is a multiple of 2^64 (and of 2^32), so 10^500 - 1 wraps
    // to all ones: -1 in either width.
    EXPECT_EQ(AfxScanInt32(digits), -1);
    EXPECT_EQ(AfxScanInt64(digits), -1);
    // 10^20 - 5 x 2^64 = 7,766,279,631,452,241,920 (below 2^63); its low 32 bits are
    // 1,661,992,960 (below 2^31).
    EXPECT_EQ(AfxScanInt64("100000000000000000000"), 7766279631452241920LL);
    EXPECT_EQ(AfxScanInt32("100000000000000000000"), 1661992960);
}

}  // namespace
