#pragma once
// Splitting one line of a plan into its cells: the separator is ',', ';' or a tab, and a cell
// may be quoted as in RFC 4180 (a quoted cell holds separators and doubled quotes). A
// quoted cell ends on its own line: a line break inside quotes is refused.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace ovalith::planning {

/// True when a plan separated by `separator` may write a decimal comma (reading takes a
/// point too): every separator but ',' (a ';' plan is a decimal-comma locale's
/// spreadsheet, and so may a tab-separated export be).
inline bool DecimalComma(char separator) { return separator != ','; }

/// Splits lines at one separator, honouring quotes.
class CsvSplitter {
public:
    /// Splits at `separator` (',', ';' or '\t').
    explicit CsvSplitter(char separator = ',') : m_separator(separator) {}

    /// The separator of a header line: the first ',' or ';' outside quotes; else a tab when
    /// the line holds one outside quotes; else ','.
    static char SeparatorOf(std::string_view header);

    /// Where cell `column` of a whole `line` begins and ends (from its first byte to the
    /// separator after it), by the same quoting rules as Split; the last cell when the line
    /// has fewer.
    static std::pair<std::size_t, std::size_t> CellSpan(std::string_view line, std::size_t column,
                                                        char separator);

    /// The separator in use.
    char separator() const { return m_separator; }

    /// True when the last line split had a quote, so that its cells may lie in the splitter.
    bool quoted() const { return m_quoted; }

    /// Splits `line`, storing up to `cells.size()` cells; returns the number of cells found
    /// (which may exceed the room). Quoted cells are given without their quotes and with
    /// doubled quotes made single; their text lives in the splitter until the next Split.
    /// On a quoting fault returns 0 and sets `problem` (naming the column, counted from 1).
    std::size_t Split(std::string_view line, std::span<std::string_view> cells,
                      std::string& problem);

private:
    std::size_t SplitQuoted(std::string_view line, std::span<std::string_view> cells,
                            std::string& problem);

    char m_separator;
    bool m_quoted = false;
    std::string m_text;
};

}  // namespace ovalith::planning
