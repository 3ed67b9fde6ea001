/*
 * Turns entries of the column table into text: a stored number into its written form, a set of
 * columns into a list of names, and a column into its range or its help line. ColumnValueOf does
 * the number formatting for both the range and the default, so a value reads the same in either.
 * The results are built from the table alone, with no state kept between calls.
 */
#include "planning/group_columns.h"

#include <string>
#include <vector>

namespace ovalith::planning {

std::string ColumnValueOf(const GroupColumn& column, std::int64_t value) {
    switch (column.kind) {
        case ColumnKind::Keyword:
            return std::string(column.keywordName(static_cast<std::int32_t>(value)));
        case ColumnKind::Whole:
            return std::to_string(value);
        case ColumnKind::Hundredths:
            return FixedPointText(value, 2);
        // A label has no number to write, so it gives an empty text, which ColumnHelp shows as
        // "none".
        case ColumnKind::Label:
            break;
    }
    return {};
}

std::string ColumnNames(ColumnSet set, std::string_view separator, std::string_view last) {
    std::vector<std::string_view> names;
    for (const GroupColumn& column : kGroupColumns) {
        const bool in = set == ColumnSet::Always     ? column.presence == Presence::Always
                        : set == ColumnSet::Optional ? column.presence == Presence::Optional
                        : set == ColumnSet::Table    ? column.presence == Presence::UnlessMeasured
                                                     : column.presence != Presence::Optional;
        if (in) {
            names.push_back(column.name);
        }
    }
    // With separator ", " and last " or ", three names give "a, b or c" and two give "a or b"; a
    // single name stands alone.
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "" : i + 1 == names.size() ? last : separator;
        text += names[i];
    }
    return text;
}

std::string ColumnValueText(const GroupColumn& column) {
    // A fixed text replaces the low..high range, unit included.
    if (!column.valueText.empty()) {
        return std::string(column.valueText);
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
