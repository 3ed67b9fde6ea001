#include "planning/group_fields.h"

#include "core/selection_rules.h"
#include "planning/group_columns.h"
#include "planning/value_parsers.h"

namespace ovalith::planning {

namespace {

// A number in `column`'s form from `low` to `high`.
Parsed<std::int64_t> ParseNumber(const GroupColumn& column, std::string_view text,
                                 std::int64_t high, bool decimalComma) {
    return column.kind == ColumnKind::Hundredths
               ? ParseDecimal(text, 2, column.low, high, decimalComma)
               : ParseWholeNumber(text, column.low, high);
}

// Length of the UTF-8 sequence at `text[i]`, or 0 when it is not a well-formed one.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    const unsigned char second = length > 1 ? byte(i + 1) : 0x80;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// A label is printed in text, CSV, JSON and HTML: it must be UTF-8 without control characters.
Parsed<std::string_view> ParseName(std::string_view text) {
    Parsed<std::string_view> parsed;
    const std::string_view t = TrimBlanks(text);
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t length = Utf8Length(t, i);
        if (length == 0 ||
            (length == 1 && (static_cast<unsigned char>(t[i]) < 0x20 || t[i] == 0x7F))) {
            parsed.problem =
                Quoted(text) + " is not allowed; use UTF-8 text without control characters";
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
    if (group.measured) {
        // The table figure is replaced; its fields may be left empty.
        for (const GroupColumn& column : kGroupColumns) {
            const auto i = static_cast<std::size_t>(column.field);
            if (column.replacedByKbps && TrimBlanks(table[i]).empty()) {
                table[i] = FieldDefaults()[i];
            }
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
