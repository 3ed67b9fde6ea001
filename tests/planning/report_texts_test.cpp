/*
 * Checks how report texts are looked up, put in singular or plural, filled with values and split
 * into digit groups. Small maps stand in for language files: Language() wraps one as a lookup,
 * while a default-constructed ReportTexts has none and so shows the built-in fallbacks. The tests
 * hold no shared state; each builds its own texts and compares the returned strings.
 */
#include "planning/text/report_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ovalith::planning {
namespace {

// A language file as a map: keys it lacks read as empty, as the profile functions give them.
ReportTexts Language(std::map<std::string, std::string, std::less<>> texts) {
    // The map is moved into the lambda, so the returned object owns its texts. std::less<> lets
    // find take the string_view without building a string first.
    return ReportTexts([texts = std::move(texts)](std::string_view key) {
        const auto it = texts.find(key);
        return it == texts.end() ? std::string() : it->second;
    });
}

TEST(ReportTexts, LookupFallsBackAsTheDialogDoes) {
    // With no lookup, the text is whatever follows the key's first '.', or the whole key if it has
    // none.
    const ReportTexts english;
    const ReportTexts chinese = Language({{"Report.Site plan", "站点规划"}, {"Report.Empty", ""}});
    const struct {
        const ReportTexts& texts;
        std::string_view key;
        std::string expected;
    } cases[] = {
        {english, "Report.Site plan", "Site plan"},
        {english, "NoDot", "NoDot"},
        {english, "Report.a.b", "a.b"},  // only the first '.' separates
        {chinese, "Report.Site plan", "站点规划"},
        {chinese, "Report.Empty", "Empty"},  // an empty value counts as none
        {chinese, "Report.Camera groups", "Camera groups"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.texts.Text(c.key), c.expected) << c.key;
    }
    // The fallback here is "en"; the general rule would give the key's own tail, "HtmlLang".
    EXPECT_EQ(english.HtmlLang(), "en");
    EXPECT_EQ(Language({{"Report.HtmlLang", "zh-Hans"}}).HtmlLang(), "zh-Hans");
}

TEST(ReportTexts, UnitsOfCountsAgreeInNumber) {
    const ReportTexts english;
    // Among these values just "1" takes the singular; 0, 11 and 21 keep the plural. Units without
    // a singular, such as GB, come back unchanged.
    const struct {
        std::string_view value, unit;
        std::string expected;
    } cases[] = {
        {"1", "disks", "disk"},   {"0", "disks", "disks"},
        {"11", "disks", "disks"}, {"21", "days", "days"},
        {"1", "days", "day"},     {"1", "bytes", "byte"},
        {"1", "groups", "group"}, {"1", "recorders", "recorder"},
        {"1", "GB", "GB"},        {"1.00", "TB", "TB"},
        {"1", "%", "%"},          {"7", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(english.Unit(c.value, c.unit), c.expected) << c.value << " " << c.unit;
    }
    // A language without plural forms gives the same word to both keys.
    const ReportTexts chinese =
        Language({{"Report.Unit.disk", "块硬盘"}, {"Report.Unit.disks", "块硬盘"}});
    // 1 looks up Report.Unit.disk and 3 looks up Report.Unit.disks, so a language has to fill both
    // keys even when the words are equal.
    EXPECT_EQ(chinese.Unit("1", "disks"), "块硬盘");
    EXPECT_EQ(chinese.Unit("3", "disks"), "块硬盘");
}

TEST(ReportTexts, FormatFillsEveryPlaceOfEachValue) {
    const ReportTexts german =
        Language({{"Report.{a} of {b}", "{b}: {a} ({a})"}, {"Report.Only {a}", "nur"}});
    // The value of b looks like a place itself and must come out untouched. Filling a after b over
    // the same text would give "1: 1 (1)".
    EXPECT_EQ(german.Format("Report.{a} of {b}", {{"a", "1"}, {"b", "{a}"}}), "{a}: 1 (1)");
    EXPECT_EQ(ReportTexts().Format("Report.{a} of {b}", {{"a", "x"}, {"b", "y"}}), "x of y");
    // A translation may leave a place out; its value is then dropped.
    EXPECT_EQ(german.Format("Report.Only {a}", {{"a", "1"}}), "nur");
}

TEST(ReportTexts, GroupsDigitsOfTheWholePartOnly) {
    const std::string thin = "\xE2\x80\x89";
    const ReportTexts byDefault;
    const ReportTexts comma = Language({{"Report.DigitGroup", ","}});
    // Threes are counted leftwards from the decimal point, past neither sign nor fraction:
    // -1234567.891 splits into 1, 234, 567 and keeps .891 whole. The 39-digit case does not fit 64
    // bits, so grouping has to work on the text.
    const struct {
        const ReportTexts& texts;
        std::string_view in;
        std::string expected;
    } cases[] = {
        {byDefault, "0", "0"},
        {byDefault, "999", "999"},
        {byDefault, "1000", "1" + thin + "000"},
        {byDefault, "1234567", "1" + thin + "234" + thin + "567"},
        {byDefault, "-1234567.891", "-1" + thin + "234" + thin + "567.891"},
        {byDefault, "170141183460469231731687303715884105727",
         "170" + thin + "141" + thin + "183" + thin + "460" + thin + "469" + thin + "231" + thin +
             "731" + thin + "687" + thin + "303" + thin + "715" + thin + "884" + thin + "105" +
             thin + "727"},
        {comma, "12345.5", "12,345.5"},
        // Anything that is not a decimal number is left as it is.
        {byDefault, "unlimited", "unlimited"},
        {byDefault, "", ""},
        {byDefault, "-", "-"},
        {byDefault, "12345.", "12345."},
        {byDefault, "1e10000", "1e10000"},
        {byDefault, "RAID 6", "RAID 6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.texts.Grouped(c.in), c.expected) << c.in;
    }
    // A window whose faces lack the thin space gives its own separator for languages that
    // name none; a language's own separator still wins.
    const std::string noBreak = "\xC2\xA0";
    EXPECT_EQ(byDefault.Grouped("-1234567.5", noBreak), "-1" + noBreak + "234" + noBreak + "567.5");
    EXPECT_EQ(comma.Grouped("1234567", noBreak), "1,234,567");
}

}  // namespace
}  // namespace ovalith::planning
