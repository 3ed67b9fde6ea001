/*
 * Finds display texts by key through an optional lookup function, falls back to built-in ones, and
 * shapes them for numbers and units. The lookup happens in the two-argument Text; the one-argument
 * form, Unit, Grouped and HtmlLang differ in the fallback they hand to it, and Format then fills
 * the marks in a text. An empty answer counts as no text, so a language cannot blank a text out.
 */
#include "planning/text/report_texts.h"

namespace ovalith::planning {

namespace {

bool IsDigits(std::string_view text) {
    // Empty text does not count as digits, which makes Grouped hand back ".5" and "5." unchanged.
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ReportTexts::Text(std::string_view key, std::string_view fallback) const {
    std::string text = m_lookup ? m_lookup(key) : std::string();
    return text.empty() ? std::string(fallback) : text;
}

std::string ReportTexts::Text(std::string_view key) const {
    const std::size_t dot = key.find('.');
    return Text(key, dot == std::string_view::npos ? key : key.substr(dot + 1));
}

std::string ReportTexts::Format(
    std::string_view key,
    std::initializer_list<std::pair<std::string_view, std::string_view>> values) const {
    std::string text = Text(key);
    for (const auto& [name, value] : values) {
        const std::string mark = "{" + std::string(name) + "}";
        // The search resumes behind the inserted value, so a value that holds its own mark is not
        // expanded again and the loop ends.
        for (std::size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size())) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

std::string ReportTexts::Unit(std::string_view value, std::string_view unit) const {
    // Units that count things, with their singular.
    static constexpr std::pair<std::string_view, std::string_view> kCounted[] = {
        {"bytes", "byte"},
        {"days", "day"},
        {"disks", "disk"},
        {"groups", "group"},
        {"recorders", "recorder"}};
    // Units have keys of their own: a language file's keys are matched ignoring case, so
    // "Report.days" would also be the heading "Report.Days".
    for (const auto& [plural, singular] : kCounted) {
        if (unit == plural) {
            // The value is compared as text: "1" takes the singular, while "1.0" and "-1" keep the
            // plural.
            const std::string_view word = value == "1" ? singular : plural;
            return Text("Report.Unit." + std::string(word), word);
        }
    }
    return unit.empty() ? std::string() : Text("Report.Unit." + std::string(unit), unit);
}

std::string ReportTexts::Grouped(std::string_view decimal, std::string_view fallback) const {
    const std::size_t sign = !decimal.empty() && decimal.front() == '-' ? 1 : 0;
    const std::size_t point = decimal.find('.');
    const std::string_view whole = decimal.substr(
        sign, point == std::string_view::npos ? std::string_view::npos : point - sign);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : decimal.substr(point + 1);
    if (!IsDigits(whole) || (point != std::string_view::npos && !IsDigits(fraction))) {
        return std::string(decimal);
    }
    const std::string separator = Text(kDigitGroupKey, fallback);
    std::string text(decimal.substr(0, sign));
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes in where a multiple of three digits remains: for 1234567 that is at i =
        // 1 (six left) and i = 4 (three left). The test i > 0 keeps one from leading a number such
        // as 123456.
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            text += separator;
        }
        text += whole[i];
    }
    if (point != std::string_view::npos) {
        text += '.';
        text += fraction;
    }
    return text;
}

std::string ReportTexts::HtmlLang() const { return Text(kHtmlLangKey, "en"); }

}  // namespace ovalith::planning
