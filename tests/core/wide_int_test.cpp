// The portable 128-bit integer is built and checked on every compiler, against figures
// worked out with exact big-integer arithmetic and, where the compiler has its own 128-bit
// type, against that type on many random operands; SaturateTo is checked for both.
#include "core/wide_int.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace ovalith {
namespace {

using P = PortableInt128;

// Decimal text to value, accumulating toward the sign so that -2^127 can be read.
P FromDecimal(std::string_view text) {
    const bool negative = text.front() == '-';
    P value;
    for (char c : text.substr(negative ? 1 : 0)) {
        value = value * 10 + (negative ? -(c - '0') : c - '0');
    }
    return value;
}

std::string ToDecimal(P value) {
    if (value == P{}) {
        return "0";
    }
    std::string digits;
    const bool negative = value < P{};
    while (value != P{}) {
        const auto digit = static_cast<std::int64_t>(value % 10);
        digits.insert(digits.begin(), static_cast<char>('0' + (negative ? -digit : digit)));
        value = value / 10;
    }
    return negative ? "-" + digits : digits;
}

TEST(PortableInt128, WorkedExamples) {
    struct Case {
        std::string_view a;
        char op;
        std::string_view b;
        std::string_view expected;
    };
    const Case cases[] = {
        {"18446744073709551615", '*', "4294967297", "79228162532711081662958534655"},
        {"-9223372036854775808", '*', "9223372036854775807",
         "-85070591730234615856620279821087277056"},
        {"170141183460469231731687303715884105727", '/', "10",
         "17014118346046923173168730371588410572"},
        {"-170141183460469231731687303715884105728", '/', "3",
         "-56713727820156410577229101238628035242"},
        {"-170141183460469231731687303715884105728", '%', "7", "-2"},
        {"340282366920938463463374607431768211", '/', "-1000000007",
         "-340282364538961911690641225"},
        {"-123456789012345678901234567890", '%', "-987654321", "-574845669"},
        {"-7", '/', "2", "-3"},  // truncation toward zero, as for int
        {"-7", '%', "2", "-1"},
        {"18446744073709551616", '-', "1", "18446744073709551615"},
        {"-18446744073709551616", '+', "18446744073709551617", "1"},
    };
    for (const Case& c : cases) {
        const P a = FromDecimal(c.a);
        const P b = FromDecimal(c.b);
        const P r = c.op == '*'   ? a * b
                    : c.op == '/' ? a / b
                    : c.op == '%' ? a % b
                    : c.op == '+' ? a + b
                                  : a - b;
        EXPECT_EQ(ToDecimal(r), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    }
    EXPECT_EQ(ToDecimal(P::Max()), "170141183460469231731687303715884105727");
    EXPECT_EQ(ToDecimal(P::Min()), "-170141183460469231731687303715884105728");
}

TEST(PortableInt128, OrderAcrossTheWordBoundaryAndTheSign) {
    const P two64 = P{std::uint64_t{1} << 63} * 2;
    const P ordered[] = {P::Min(), -two64, P{std::numeric_limits<std::int64_t>::min()},  P{-1},
                         P{},      P{1},   P{std::numeric_limits<std::uint64_t>::max()}, two64,
                         P::Max()};
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_GT(ordered[i + 1], ordered[i]) << i;
        EXPECT_LE(ordered[i], ordered[i]) << i;
        EXPECT_FALSE(ordered[i + 1] <= ordered[i]) << i;
    }
}

TEST(SaturateTo, ClampsPortableValues) {
    const P huge = P{std::numeric_limits<std::int64_t>::max()} * 4;
    EXPECT_EQ(SaturateTo<std::int64_t>(huge), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturateTo<std::int64_t>(-huge), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(SaturateTo<std::uint64_t>(huge), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(SaturateTo<std::uint64_t>(P{-5}), 0U);
    EXPECT_EQ(SaturateTo<std::uint64_t>(P{std::numeric_limits<std::uint64_t>::max()}),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(SaturateTo<std::int32_t>(P{-2'147'483'649LL}),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SaturateTo<std::int32_t>(P{-12345}), -12345);
}

TEST(SaturateTo, ClampsWideIntValues) {
    const WideInt huge = WideInt{std::numeric_limits<std::int64_t>::max()} * 4;
    EXPECT_EQ(SaturateTo<std::int64_t>(huge), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturateTo<std::int64_t>(-huge), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(SaturateTo<std::uint64_t>(WideInt{-1}), 0U);
    EXPECT_EQ(SaturateTo<std::int32_t>(WideInt{77}), 77);
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef __int128 Native;

P ToPortable(Native v) {
    const auto hi = static_cast<std::int64_t>(v >> 64);
    const auto lo = static_cast<std::uint64_t>(v);
    return P{hi} * P{std::uint64_t{1} << 32} * P{std::uint64_t{1} << 32} + P{lo};
}

TEST(PortableInt128, AgreesWithTheCompilersType) {
#if defined(OVALITH_PORTABLE_WIDE_INT)
    static_assert(std::is_same_v<WideInt, PortableInt128>, "the portable type is chosen");
#else
    static_assert(std::is_same_v<WideInt, Native>, "the native type is used where it exists");
#endif
    std::mt19937_64 random(20261216);
    // Operand widths such that sums, differences and products stay within 128 bits.
    const int widths[] = {1, 8, 31, 32, 33, 62, 63};
    for (int round = 0; round < 20000; ++round) {
        const int wa = widths[random() % std::size(widths)];
        const int wb = widths[random() % std::size(widths)];
        const auto pick = [&](int w) {
            const auto magnitude = static_cast<std::int64_t>(random() >> (64 - w));
            return (random() & 1) != 0 ? -magnitude : magnitude;
        };
        // A product of up to 126 bits as the dividend exercises the long division fully.
        const Native a = Native{pick(wa)} * pick(63);
        const std::int64_t divisor = pick(wb);
        const Native b = divisor == 0 ? 1 : divisor;
        const P pa = ToPortable(a);
        const P pb = ToPortable(b);
        ASSERT_EQ(pa + pb, ToPortable(a + b)) << round;
        ASSERT_EQ(pa - pb, ToPortable(a - b)) << round;
        ASSERT_EQ(pa / pb, ToPortable(a / b)) << round;
        ASSERT_EQ(pa % pb, ToPortable(a % b)) << round;
        ASSERT_EQ(pa < pb, a < b) << round;
        ASSERT_EQ(static_cast<std::int64_t>(pa), static_cast<std::int64_t>(a)) << round;
    }
    for (int round = 0; round < 20000; ++round) {
        const auto x = static_cast<std::int64_t>(random());
        const auto y = static_cast<std::int64_t>(random() >> 1);
        ASSERT_EQ(P{x} * P{y}, ToPortable(Native{x} * y)) << round;
    }
}
#endif

}  // namespace
}  // namespace ovalith
