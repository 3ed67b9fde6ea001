/*
 * Looks up the wording of the report and groups the digits of its figures. Text asks the lookup,
 * if one is set, and otherwise uses a default; Count, HtmlLang and the separator in Grouped all go
 * through it, so one lookup sets the language throughout.
 */
#include "planning/report_texts.h"

namespace ovalith::planning {

namespace {

bool IsDigits(std::string_view text) {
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
    // An empty answer counts as no translation, so a lookup cannot blank a text out.
    return text.empty() ? std::string(fallback) : text;
}

std::string ReportTexts::Text(std::string_view key) const {
    // Cuts at the first dot only, since a key may be a whole sentence with full stops of its own.
    const std::size_t dot = key.find('.');
    return Text(key, dot == std::string_view::npos ? key : key.substr(dot + 1));
}

std::string ReportTexts::Count(std::string_view count, std::string_view oneKey,
                               std::string_view otherKey) const {
    return std::string(count) + " " + Text(count == "1" ? oneKey : otherKey);
}

std::string ReportTexts::Grouped(std::string_view decimal) const {
    const std::size_t sign = !decimal.empty() && decimal.front() == '-' ? 1 : 0;
    const std::size_t point = decimal.find('.');
    const std::string_view whole = decimal.substr(
        sign, point == std::string_view::npos ? std::string_view::npos : point - sign);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : decimal.substr(point + 1);
    // Anything but a plain decimal, such as "unlimited" or "5.", comes back unchanged.
    if (!IsDigits(whole) || (point != std::string_view::npos && !IsDigits(fraction))) {
        return std::string(decimal);
    }
    const std::string separator = Text(kDigitGroupKey, "\xE2\x80\x89");
    std::string text(decimal.substr(0, sign));
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Counts the digits left: 1234567 gets separators before indexes 1 and 4, giving 1 234
        // 567.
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
