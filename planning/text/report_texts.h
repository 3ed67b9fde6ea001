#pragma once
// The words of the planner's outputs for people (the HTML report and the text output): the
// built-in English, or the texts of a language file looked up by key with the dialog's own
// fallback. Machine outputs (CSV and JSON keys) never change with the language.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace ovalith::planning {

/// The digit group separator of the outputs when a language names none: a thin space.
inline constexpr std::string_view kDefaultDigitGroup = "\xE2\x80\x89";

/// Display texts of one language.
class ReportTexts {
public:
    /// The text a language file gives for a key; empty when it gives none.
    using Lookup = std::function<std::string(std::string_view key)>;

    /// English: every text is the part of its key after the first '.'.
    ReportTexts() = default;
    /// The texts `lookup` gives, English where it gives none.
    explicit ReportTexts(Lookup lookup) : m_lookup(std::move(lookup)) {}

    /// The language's text for `key`, or the part of `key` after its first '.' (all of it
    /// when it has none), as the dialog's labels fall back.
    std::string Text(std::string_view key) const;
    /// The language's text for `key`, or `fallback` when it gives none.
    std::string Text(std::string_view key, std::string_view fallback) const;
    /// The text of `key` with each "{name}" of `values` replaced by its value.
    std::string Format(
        std::string_view key,
        std::initializer_list<std::pair<std::string_view, std::string_view>> values) const;
    /// A unit as people read it after `value`: the language's word, in the singular for a
    /// value of exactly 1 where the unit counts things ("1 disk", "2 disks"). `unit` is the
    /// English unit of the machine outputs ("disks", "GB", "%"); the language's word is the
    /// text of "Report.Unit." and the word ("Report.Unit.disk").
    std::string Unit(std::string_view value, std::string_view unit) const;
    /// `decimal` ("-1234567.89") with its whole part grouped by threes from the right with the
    /// language's group separator (`fallback`, by default a thin space, U+2009, when it names
    /// none). Text that is not a decimal number comes back unchanged.
    std::string Grouped(std::string_view decimal,
                        std::string_view fallback = kDefaultDigitGroup) const;
    /// The language tag of a page in this language ("en" when the language names none).
    std::string HtmlLang() const;

private:
    Lookup m_lookup;
};

/// Key of the digit group separator in a language file.
inline constexpr std::string_view kDigitGroupKey = "Report.DigitGroup";
/// Key of the page's language tag in a language file.
inline constexpr std::string_view kHtmlLangKey = "Report.HtmlLang";

}  // namespace ovalith::planning
