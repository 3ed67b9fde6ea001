#include "planning/group/group_fields.h"

#include "core/selection_rules.h"
#include "planning/group/group_columns.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

// A number in `column`'s form from `low` to `high`.
Parsed<std::int64_t> ParseNumber(const GroupColumn& column, std::string_view text,
                                 std::int64_t high, bool decimalComma) {
    return column.kind == ColumnKind::Hundredths
               ? ParseDecimal(text, 2, column.low, high, decimalComma)
               : ParseWholeNumber(text, column.low, high);
}

// A label is printed in text, CSV, JSON and HTML: it must be UTF-8 without control
// characters, nor characters that reorder the figures after it in a spreadsheet.
Parsed<std::string_view> ParseName(std::string_view text) {
    Parsed<std::string_view> parsed;
    const std::string_view t = TrimBlanks(text);
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t length = Utf8Length(t, i);
        if (length == 0 || IsControlCharacter(t.substr(i, length))) {
            parsed.problem = Quoted(text) +
                             " is not allowed; use UTF-8 text without control or "
                             "direction-changing characters";
            return parsed;
        }
        i += length;
    }
    parsed.value = t;
    return parsed;
}

}  // namespace

std::optional<FieldError> ReadFields(const FieldTexts& texts, CapacityInputs& in) {
    CameraGroup group;
    group.table = in;
    for (std::size_t f = 0; f < kTableFieldCount; ++f) {
        const GroupColumn& column = kGroupColumns[f];
        const std::string_view text = texts[f];
        std::int64_t value = 0;
        std::string problem;
        if (column.kind == ColumnKind::Keyword) {
            auto parsed = column.parseKeyword(text);
            value = parsed.value;
            problem = std::move(parsed.problem);
        } else {
            // The frame rate's limit depends on the resolution, read before it.
            const std::int64_t high =
                column.field == Field::Fps ? MaxFrameRateFor(group.table.resolution) : column.high;
            auto parsed = ParseNumber(column, text, high, false);
            value = parsed.value;
            problem = std::move(parsed.problem);
            if (!problem.empty() && column.field == Field::Fps) {
                // Say why the limit is what it is: it depends on the resolution.
                problem += " at resolution " + std::string(ResolutionName(group.table.resolution));
            }
        }
        if (!problem.empty()) {
            in = group.table;
            return FieldError{column.field, std::move(problem)};
        }
        column.store(group, value);
    }
    in = group.table;
    return std::nullopt;
}

std::optional<FieldError> ReadGroup(const FieldTexts& texts, CameraGroup& group,
                                    bool decimalComma) {
    group.measured = !TrimBlanks(texts[static_cast<std::size_t>(Field::Kbps)]).empty();
    FieldTexts table = texts;
    for (std::size_t i = 0; i < kTableFieldCount; ++i) {
        // An optional field left empty takes its default; so do those a measured bitrate
        // replaces.
        const GroupColumn& column = kGroupColumns[i];
        if ((column.presence == Presence::Optional || (group.measured && column.replacedByKbps)) &&
            TrimBlanks(table[i]).empty()) {
            table[i] = FieldDefaults()[i];
        }
    }
    if (auto error = ReadFields(table, group.table)) {
        return error;
    }
    for (std::size_t f = kTableFieldCount; f < kFieldCount; ++f) {
        const GroupColumn& column = kGroupColumns[f];
        const std::string_view text = texts[f];
        if (column.kind == ColumnKind::Label) {
            auto parsed = ParseName(text);
            if (!parsed.ok()) {
                return FieldError{column.field, std::move(parsed.problem)};
            }
            group.name = parsed.value;
            continue;
        }
        // An empty new field takes its default, or stays unset when it has none.
        if (TrimBlanks(text).empty()) {
            column.store(group, column.hasDefault ? column.fallback : 0);
            continue;
        }
        auto parsed = ParseNumber(column, text, column.high, decimalComma);
        if (!parsed.ok()) {
            return FieldError{column.field, std::move(parsed.problem)};
        }
        column.store(group, parsed.value);
    }
    return std::nullopt;
}

const FieldTexts& FieldDefaults() {
    // Texts of the columns' defaults, made once from the table; none for a column without.
    static const std::array<std::string, kFieldCount> owned = [] {
        std::array<std::string, kFieldCount> texts;
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            const GroupColumn& column = kGroupColumns[f];
            if (column.hasDefault) {
                texts[f] = ColumnValueOf(column, column.fallback);
            }
        }
        return texts;
    }();
    static const FieldTexts texts = [] {
        FieldTexts views;
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            views[f] = owned[f];
        }
        return views;
    }();
    return texts;
}

std::string OptionName(Field field) {
    std::string name = "--" + std::string(ColumnName(field));
    for (char& c : name) {
        c = c == '_' ? '-' : c;
    }
    return name;
}

}  // namespace ovalith::planning
