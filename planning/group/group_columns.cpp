/*
 * Turns the descriptions of group columns into display text: single values, lists of column names,
 * accepted values and help. ColumnValueOf is the shared base, so range ends, keywords and defaults
 * are all spelled the same way. Nothing here keeps state; each function builds a new string from
 * the column it is given or from kGroupColumns.
 */
#include "planning/group/group_columns.h"

#include <string>
#include <utility>
#include <vector>

#include "core/choice_lists.h"
#include "core/modes.h"
#include "planning/text/joined.h"

namespace ovalith::planning {

std::string ColumnValueOf(const GroupColumn& column, std::int64_t value) {
    switch (column.kind) {
        case ColumnKind::Keyword:
            return std::string(column.keywordName(static_cast<std::int32_t>(value)));
        case ColumnKind::Whole:
            return std::to_string(value);
        case ColumnKind::Hundredths:
            return FixedPointText(value, 2);
        case ColumnKind::Label:
            // A label has no numeric form, so it gives the empty text, which ColumnHelp shows as
            // "none" for a default.
            break;
    }
    return {};
}

std::string ColumnNames(ColumnSet set, std::string_view separator, std::string_view last) {
    std::vector<std::string_view> names;
    for (const GroupColumn& column : kGroupColumns) {
        // The final branch serves every other set: it takes the Always and UnlessMeasured columns
        // together, in table order.
        const bool in = set == ColumnSet::Always     ? column.presence == Presence::Always
                        : set == ColumnSet::Optional ? column.presence == Presence::Optional
                        : set == ColumnSet::Table    ? column.presence == Presence::UnlessMeasured
                                                     : column.presence != Presence::Optional;
        if (in) {
            names.push_back(column.name);
        }
    }
    return Joined(names, separator, last);
}

namespace {

std::vector<std::string> Keywords(const GroupColumn& column) {
    std::vector<std::string> words;
    // Both ends are included, so low 0 and high 2 give three words.
    for (std::int64_t v = column.low; v <= column.high; ++v) {
        words.push_back(ColumnValueOf(column, v));
    }
    return words;
}

}  // namespace

std::string ColumnValueText(const GroupColumn& column) {
    // A column's own text wins over the derived one. A Label column needs it, since both its range
    // ends are empty and would leave just "..".
    if (!column.valueText.empty()) {
        return std::string(column.valueText);
    }
    if (column.kind == ColumnKind::Keyword) {
        return Joined(Keywords(column), "|", "|");
    }
    std::string text =
        ColumnValueOf(column, column.low) + ".." + ColumnValueOf(column, column.high);
    if (!column.unit.empty()) {
        text += " ";
        text += column.unit;
    }
    return text;
}

std::string ColumnHelp(const GroupColumn& column) {
    std::string text(column.help);
    std::vector<std::string> lowRows;
    for (std::int32_t row = 0; row <= kLastLowResolutionRow; ++row) {
        lowRows.emplace_back(ResolutionName(row));
    }
    const std::pair<std::string_view, std::string> places[] = {
        {"@KEYWORDS@",
         column.kind == ColumnKind::Keyword ? Joined(Keywords(column), ", ", ", ") : std::string()},
        {"@CODEC_TEXTS@", Joined(kEncodeModeTexts, ", ", " and ")},
        {"@REFERENCE_FPS@", std::to_string(ReferenceFrameRateFor(VideoStandard::PAL)) + " or " +
                                std::to_string(ReferenceFrameRateFor(VideoStandard::NTSC))},
        {"@LOW_ROWS@", Joined(lowRows, ", ", " and ")},
        {"@LOW_ROWS_FPS@", std::to_string(kMaxFrameRateLowRows)},
        {"@HIGH_ROWS_FPS@", std::to_string(kMaxFrameRateHighRows)},
    };
    // Only the first occurrence of each place is replaced, so a help text can use a place once.
    // The closing @ keeps @LOW_ROWS@ from matching inside @LOW_ROWS_FPS@.
    for (const auto& [place, value] : places) {
        if (const std::size_t at = text.find(place); at != std::string::npos) {
            text.replace(at, place.size(), value);
        }
    }
    if (column.hasDefault) {
        const std::string value = ColumnValueOf(column, column.fallback);
        text += " (default " + (value.empty() ? std::string("none") : value);
        if (!column.helpNote.empty()) {
            text += "; ";
            text += column.helpNote;
        }
        text += ")";
    }
    return text;
}

}  // namespace ovalith::planning
