/*
 * Writes a text as one CSV cell and later drops the apostrophe again; writer and reader share the
 * test NeedsFormulaGuard, and changing it for one alone would break the round trip.
 */
#include "planning/text/csv_cell.h"

namespace ovalith::planning {

namespace {

bool StartsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

}  // namespace

bool NeedsFormulaGuard(std::string_view text) {
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && StartsFormula(text[first]);
}

std::string CsvTextCell(std::string_view text, char separator, CsvGuards guards) {
    const bool guard = guards.formula && NeedsFormulaGuard(text);
    const bool blankEnds = !text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                             text.back() == ' ' || text.back() == '\t');
    const char comma = guards.eitherSeparator ? ',' : separator;
    const char semicolon = guards.eitherSeparator ? ';' : separator;
    // Without eitherSeparator, comma and semicolon just repeat the separator; the '\0' ends the
    // list for find_first_of.
    const char special[] = {separator, comma, semicolon, '"', '\n', '\r', '\0'};
    if (!guard && !blankEnds && text.find_first_of(special) == std::string_view::npos) {
        return std::string(text);
    }
    std::string cell = guard ? "\"'" : "\"";
    for (char c : text) {
        cell += c;
        if (c == '"') {
            cell += '"';
        }
    }
    return cell + "\"";
}

std::string_view UnguardedText(std::string_view cell) {
    // The text '=A1 is written as ''=A1, and dropping one apostrophe here gives '=A1 back, while
    // 'tis stays whole.
    if (cell.size() > 1 && cell.front() == '\'' && NeedsFormulaGuard(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return cell;
}

}  // namespace ovalith::planning
