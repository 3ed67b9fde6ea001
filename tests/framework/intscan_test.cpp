#include "ui/framework/intscan.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

struct ScanCase {
    const char* text;
    std::optional<std::int64_t> value32;  // nothing: refused, as no number or out of range
    std::optional<std::int64_t> value64;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, ReadsLikeDecimalScan) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(AfxScanInt32(c.text), c.value32) << c.text;
    EXPECT_EQ(AfxScanInt64(c.text), c.value64) << c.text;
}

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr std::nullopt_t kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Table, ScanTest,
    ::testing::Values(
        ScanCase{"42", 42, 42}, ScanCase{"  \t 42", 42, 42}, ScanCase{"+7", 7, 7},
        ScanCase{"-7", -7, -7}, ScanCase{"007", 7, 7}, ScanCase{"12abc", 12, 12},
        ScanCase{"3 4", 3, 3}, ScanCase{"", kNone, kNone}, ScanCase{"   ", kNone, kNone},
        ScanCase{"abc", kNone, kNone}, ScanCase{"-", kNone, kNone}, ScanCase{"+-1", kNone, kNone},
        ScanCase{"- 1", kNone, kNone},
        // The edges of each range, and one past them.
        ScanCase{"2147483647", 2147483647, 2147483647}, ScanCase{"2147483648", kNone, 2147483648LL},
        ScanCase{"-2147483648", kMin32, kMin32}, ScanCase{"-2147483649", kNone, -2147483649LL},
        ScanCase{"9223372036854775807", kNone, kMax64},
        ScanCase{"9223372036854775808", kNone, kNone},
        ScanCase{"-9223372036854775808", kNone, kMin64},
        ScanCase{"-9223372036854775809", kNone, kNone},
        // A typed day count that used to wrap to -1474836481; and numbers whose low
        // bits would wrap to a small, plausible value.
        ScanCase{"19999999999", kNone, 19999999999LL}, ScanCase{"4294967301", kNone, 4294967301LL},
        ScanCase{"18446744073709551621", kNone, kNone},
        // Leading zeros never count against the range; a refused number stays refused
        // whatever follows it.
        ScanCase{"0000000000000000000000000002147483647", 2147483647, 2147483647},
        ScanCase{"-00000000000000000000000000000000000000009", -9, -9},
        ScanCase{"2147483648 days", kNone, 2147483648LL}));

TEST(ScanTest, VeryLongDigitRunsAreRefusedWithoutOverflowTraps) {
    const std::string nines(500, '9');
    EXPECT_EQ(AfxScanInt32(nines), kNone);
    EXPECT_EQ(AfxScanInt64(nines), kNone);
    EXPECT_EQ(AfxScanInt64("-" + nines), kNone);
}

}  // namespace
