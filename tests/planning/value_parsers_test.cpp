/*
 * Runs accepted and refused texts through the parsers for keywords, whole numbers and decimals,
 * then checks the helpers that turn numbers and raw input back into text. A parse result either is
 * ok() and carries a value, or carries a problem worded for the user. Refusals are mostly matched
 * by a part of that wording, which tells a malformed text from one that is merely out of range.
 */
#include "planning/text/value_parsers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace ovalith::planning;

namespace {

struct Keyword {
    const char* text;
    std::int32_t value;  // -1: refused
};

// A template, so that parsers with different result types share one check; the cast below brings
// their values to the table's integer type.
template <typename Parse>
void ExpectKeywords(Parse parse, std::initializer_list<Keyword> cases) {
    for (const Keyword& c : cases) {
        const auto parsed = parse(c.text);
        if (c.value < 0) {
            EXPECT_FALSE(parsed.ok()) << c.text;
            EXPECT_NE(parsed.problem.find("is not allowed; use"), std::string::npos) << c.text;
        } else {
            // ASSERT leaves the function at the first wrongly refused text, because its value
            // would mean nothing.
            ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.problem;
            EXPECT_EQ(static_cast<std::int32_t>(parsed.value), c.value) << c.text;
        }
    }
}

TEST(ParseKeywords, AcceptNamesInAnyCaseAndRefuseTheRest) {
    // Blanks and tabs around the name are ignored and the dot is optional. "h2644" shows that a
    // matching beginning is not enough.
    ExpectKeywords(ParseCodec, {{"h264", 0},
                                {"H265", 1},
                                {" h265\t", 1},
                                {"H.264", 0},
                                {"h.265", 1},
                                {"h266", -1},
                                {"", -1},
                                {"h2644", -1}});
    ExpectKeywords(ParseStandard,
                   {{"pal", 0}, {"NTSC", 1}, {"Ntsc", 1}, {"secam", -1}, {"pa", -1}});
    // Qualities are taken by name only: "2" is refused although Normal has that value.
    ExpectKeywords(ParseQuality, {{"lower", 0},
                                  {"Low", 1},
                                  {"NORMAL", 2},
                                  {"high", 3},
                                  {"higher", 4},
                                  {"highest", 5},
                                  {"best", -1},
                                  {"2", -1}});
    // A size in brackets may follow the name if it is one the resolution has, so CIF takes both
    // its PAL and its NTSC size. A wrong size, an unclosed bracket or a size without a name is
    // refused.
    ExpectKeywords(ParseResolution, {{"CIF", 0},
                                     {"cif", 0},
                                     {"D1", 1},
                                     {"720p", 2},
                                     {"1080N", 3},
                                     {"960P", 4},
                                     {"1080P", 5},
                                     {"3M", 6},
                                     {"4m", 7},
                                     {"5M", 8},
                                     {"6M", 9},
                                     {"8M", 10},
                                     {"1080P(1920x1080)", 5},
                                     {"cif(352x288)", 0},
                                     {"CIF(352x240)", 0},
                                     {"D1(704x480)", 1},
                                     {"960p(1280x960)", 4},
                                     {"1080P(1920x1081)", -1},
                                     {"1080P(", -1},
                                     {"7M", -1},
                                     {"(352x288)", -1},
                                     {"", -1},
                                     {"averyveryveryverylongresolutionname", -1}});
}

struct Number {
    const char* text;
    // Both ends of the range are allowed: 32 passes in 1 to 32.
    std::int64_t low;
    std::int64_t high;
    std::int64_t value;
    // Needs to be only a part of the message, since the check searches for it.
    const char* problem;  // nullptr: accepted
};

TEST(ParseWholeNumber, DecimalIntegersWithinTheRange) {
    // The form of the whole text decides before its size does. 26 nines are out of range, but 22
    // nines and an 'x' are not a whole number, so overflow must not end the reading early. A minus
    // is read as part of the number and left to the range; a plus is refused.
    const Number cases[] = {
        {"7", 0, 10, 7, nullptr},
        {"007", 0, 10, 7, nullptr},
        {" 32 ", 1, 32, 32, nullptr},
        {"2147483647", 0, 2147483647, 2147483647, nullptr},
        {"-3", -5, 5, -3, nullptr},
        {"0", 0, 0, 0, nullptr},
        {"33", 1, 32, 0, "'33' is out of range; use 1 to 32"},
        {"0", 1, 32, 0, "'0' is out of range; use 1 to 32"},
        {"-7", 0, 2147483647, 0, "'-7' is out of range; use 0 to 2147483647"},
        {"2147483648", 0, 2147483647, 0, "is out of range"},
        {"99999999999999999999999999", 0, 10, 0, "is out of range"},
        {"", 1, 32, 0, "'' is not a whole number; use 1 to 32"},
        {"-", 1, 32, 0, "is not a whole number"},
        {"+5", 1, 32, 0, "is not a whole number"},
        {"1.5", 1, 32, 0, "is not a whole number"},
        {"1e3", 1, 32, 0, "is not a whole number"},
        {"12abc", 1, 32, 0, "is not a whole number"},
        {"9999999999999999999999x", 1, 32, 0, "is not a whole number"},
        {"0x10", 1, 32, 0, "is not a whole number"},
    };
    for (const Number& c : cases) {
        const auto parsed = ParseWholeNumber(c.text, c.low, c.high);
        if (c.problem == nullptr) {
            ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.problem;
            EXPECT_EQ(parsed.value, c.value) << c.text;
        } else {
            EXPECT_NE(parsed.problem.find(c.problem), std::string::npos)
                << c.text << " gave: " << parsed.problem;
        }
    }
}

TEST(ParseDecimal, UpToItsDecimalsWithinTheRange) {
    struct Case {
        std::string text;
        int decimals;
        bool comma;
        // Scaled by ten to the power of decimals: "12.5" with 2 decimals is 1250, "0.001" with 3
        // is 1.
        std::int64_t value;  // -1: refused as not a number, -2: out of range
    };
    // Surplus decimals are refused, not rounded, and a point needs digits on both sides. Unlike in
    // ParseWholeNumber, "-1" is no number here. A comma counts as the point only when the flag
    // allows it.
    const Case cases[] = {
        {"24", 2, false, 2400},     {"12.5", 2, false, 1250},
        {" 0.07 ", 2, false, 7},    {"12,5", 2, true, 1250},
        {"12,5", 2, false, -1},     {"24.01", 2, false, -2},
        {"1.234", 2, false, -1},    {"1.", 2, false, -1},
        {".5", 2, false, -1},       {"-1", 2, false, -1},
        {"", 2, false, -1},         {"1e3", 2, false, -1},
        {"0.001", 3, false, 1},     {"1000", 3, false, 1000000},
        {"1000.001", 3, false, -2}, {"99999999999999999999", 2, false, -2},
    };
    for (const Case& c : cases) {
        // The limits are scaled as well: 2400 is 24 with two decimals, so "24.01" becomes 2401 and
        // is out of range.
        const std::int64_t high = c.decimals == 2 ? 2400 : 1'000'000;
        const auto parsed = ParseDecimal(c.text, c.decimals, 0, high, c.comma);
        if (c.value >= 0) {
            ASSERT_TRUE(parsed.ok()) << c.text << ": " << parsed.problem;
            EXPECT_EQ(parsed.value, c.value) << c.text;
        } else {
            EXPECT_NE(parsed.problem.find(c.value == -1 ? "is not a number" : "is out of range"),
                      std::string::npos)
                << c.text << ": " << parsed.problem;
        }
    }
    // The message gives the limits as a person writes them, 24 and not 2400.
    EXPECT_EQ(ParseDecimal("25", 2, 0, 2400).problem,
              "'25' is out of range; use 0 to 24 with up to 2 decimals");
    // Trailing zeros go, and the point with them when nothing follows: 1250 gives 12.5 and 2400
    // gives 24. Zeros after the point are filled in, so 7 gives 0.07.
    EXPECT_EQ(FixedPointText(1250, 2), "12.5");
    EXPECT_EQ(FixedPointText(7, 2), "0.07");
    EXPECT_EQ(FixedPointText(2400, 2), "24");
}

TEST(Quoted, MakesAnyBytesSafeToPrint) {
    EXPECT_EQ(Quoted("h266"), "'h266'");
    // The explicit length 5 keeps the bytes after the NUL, where a plain literal would end.
    EXPECT_EQ(Quoted(std::string("a\0b\n\xff", 5)), "'a\\x00b\\x0A\\xFF'");
    // The quote mark is escaped too, so it cannot be taken for the closing one.
    EXPECT_EQ(Quoted("it's"), "'it\\x27s'");
    // Longer input is cut to 40 characters, with the dots inside the quotes.
    EXPECT_EQ(Quoted(std::string(100, 'x')), "'" + std::string(40, 'x') + "...'");
}

}  // namespace
