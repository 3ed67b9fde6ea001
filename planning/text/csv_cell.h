#pragma once
// Writing one text cell of a CSV file so that it reads back as the same text, here and in a
// spreadsheet. A spreadsheet takes a cell that begins with '=', '+', '-', '@', a tab or a
// carriage return for a formula and evaluates it on opening; such a text is written with an
// apostrophe before it, inside quotes ("'=A1"), which a spreadsheet shows as text. The plan
// reader drops that apostrophe again (UnguardedText), so the name reads back unchanged. A
// text that itself begins with apostrophes before such a character gets one more, so that
// dropping one always gives the text back.

#include <string>
#include <string_view>

namespace ovalith::planning {

/// True when `text` as a cell would be taken for a formula: after any leading apostrophes
/// it begins with '=', '+', '-', '@', a tab or a carriage return.
bool NeedsFormulaGuard(std::string_view text);

/// What a cell is kept from beyond reading back as its text here.
struct CsvGuards {
    /// A text a spreadsheet would take for a formula is kept as text (the apostrophe).
    /// Off for a number, which a spreadsheet must read as the number ("-3").
    bool formula = true;
    /// Quoted also when it holds ',' or ';', whichever the separator: a row meant to be
    /// pasted into plans of either kind, or opened by a spreadsheet that guesses the
    /// separator, keeps the text in one cell.
    bool eitherSeparator = false;
};

/// `text` as one CSV cell for `separator`, the one writer of CSV cells: with an apostrophe
/// before it when `guards.formula` and NeedsFormulaGuard, and quoted as in RFC 4180 when it
/// then begins with an apostrophe or holds the separator (with `guards.eitherSeparator`
/// also ',' and ';'), a quote, a line break or blanks at its ends (which reading trims).
std::string CsvTextCell(std::string_view text, char separator, CsvGuards guards = {});

/// The text of a cell CsvTextCell wrote (quotes already removed): one leading apostrophe
/// dropped when the rest would be taken for a formula; any other text as it is.
std::string_view UnguardedText(std::string_view cell);

}  // namespace ovalith::planning
