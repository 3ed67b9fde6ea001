/*
 * Cuts a line of delimited text into cells, without copying where there are no quotes. Split looks
 * for separators eight bytes at a time and gives views into the line itself; at the first quote it
 * hands the whole line to SplitQuoted, which goes byte by byte and collects unquoted text in
 * m_text. Those views end with the next Split, the others with the line's own storage. SeparatorOf
 * and CellSpan keep no state, so a header can be examined before a splitter is made.
 */
#include "planning/text/csv_split.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "planning/text/byte_scan.h"

namespace ovalith::planning {

namespace {

// A blank around a quoted field; never the separator itself, which a tab may be.
bool IsBlank(char c, char separator) { return (c == ' ' || c == '\t') && c != separator; }

}  // namespace

char CsvSplitter::SeparatorOf(std::string_view header) {
    bool quoted = false;
    bool tab = false;
    for (char c : header) {
        if (c == '"') {
            // A doubled quote flips the state twice and so leaves it as it was.
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == ';')) {
            return c;
        } else if (!quoted && c == '\t') {
            tab = true;
        }
    }
    // Tab-separated text (a spreadsheet's "Unicode text") has neither in its header.
    return tab ? '\t' : ',';
}

std::pair<std::size_t, std::size_t> CsvSplitter::CellSpan(std::string_view line, std::size_t column,
                                                          char separator) {
    std::size_t start = 0;
    for (std::size_t c = 0;; ++c) {
        // A cell whose first non-blank is a quote runs to its closing quote (doubled quotes
        // inside), any other to the next separator.
        std::size_t i = start;
        while (i < line.size() && IsBlank(line[i], separator)) {
            ++i;
        }
        if (i < line.size() && line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
        }
        // The search starts at the closing quote, or at the line's end if there is none, so
        // separators inside quotes are passed over; min turns npos into the line's end. For "a,"
        // column 1 gives {2, 2}, an empty cell.
        const std::size_t end = std::min(line.find(separator, i), line.size());
        if (c == column || end == line.size()) {
            return {start, end};
        }
        start = end + 1;
    }
}

std::size_t CsvSplitter::Split(std::string_view line, std::span<std::string_view> cells,
                               std::string& problem) {
    m_quoted = false;
    std::size_t count = 0;
    std::size_t start = 0;
    // Counts a cell even when there is no room to store it, so the caller can tell that the line
    // has too many.
    const auto cut = [&](std::size_t end) {
        if (count < cells.size()) {
            cells[count] = line.substr(start, end - start);
        }
        ++count;
        start = end + 1;
    };
    // Separators are cut as found; a quote anywhere sends the line to the quoting rules.
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        const std::uint64_t separators = Repeated(m_separator);
        for (; i + 8 <= line.size(); i += 8) {
            const std::uint64_t word = Word(line.data() + i);
            if (ByteBits(word, Repeated('"')) != 0) {
                // Starts over from the first byte, overwriting any cells cut so far.
                return SplitQuoted(line, cells, problem);
            }
            // Each hit is the high bit of its byte: a separator in byte 2 sets bit 23, and 23 / 8
            // gives 2 back. Clearing the lowest set bit moves on to the next hit, from left to
            // right.
            for (std::uint64_t bits = ByteBits(word, separators); bits != 0; bits &= bits - 1) {
                cut(i + static_cast<std::size_t>(std::countr_zero(bits)) / 8);
            }
        }
    }
    for (; i < line.size(); ++i) {
        if (line[i] == '"') {
            return SplitQuoted(line, cells, problem);
        }
        if (line[i] == m_separator) {
            cut(i);
        }
    }
    // The last cell has no separator after it; an empty line thus gives one empty cell, which
    // leaves 0 free to mean a fault.
    cut(line.size());
    return count;
}

std::size_t CsvSplitter::SplitQuoted(std::string_view line, std::span<std::string_view> cells,
                                     std::string& problem) {
    // Unquoted text never grows, so the whole line's room keeps every view into m_text valid.
    m_quoted = true;
    m_text.clear();
    m_text.reserve(line.size());
    std::size_t count = 0;
    std::size_t i = 0;
    for (;;) {
        const std::size_t start = i;
        std::size_t first = i;
        while (first < line.size() && IsBlank(line[first], m_separator)) {
            ++first;
        }
        std::string_view cell;
        if (first < line.size() && line[first] == '"') {
            // Cells share m_text one after another, so this one runs from here to the end of
            // m_text once its closing quote is found.
            const std::size_t begin = m_text.size();
            std::size_t k = first + 1;
            for (;;) {
                if (k >= line.size()) {
                    problem = "column " + std::to_string(count + 1) +
                              ": the quoted field has no closing quote on its line (a field "
                              "may not hold a line break)";
                    return 0;
                }
                if (line[k] == '"') {
                    if (k + 1 < line.size() && line[k + 1] == '"') {
                        m_text += '"';
                        k += 2;
                        continue;
                    }
                    ++k;
                    break;
                }
                m_text += line[k++];
            }
            while (k < line.size() && IsBlank(line[k], m_separator)) {
                ++k;
            }
            if (k < line.size() && line[k] != m_separator) {
                problem = "column " + std::to_string(count + 1) +
                          ": only the separator may follow a closing quote; double a quote "
                          "inside a quoted field";
                return 0;
            }
            cell = std::string_view(m_text).substr(begin);
            i = k;
        } else {
            // A quote inside an unquoted field is taken as it is.
            const std::size_t end = line.find(m_separator, i);
            i = end == std::string_view::npos ? line.size() : end;
            cell = line.substr(start, i - start);
        }
        if (count < cells.size()) {
            cells[count] = cell;
        }
        ++count;
        if (i >= line.size()) {
            return count;
        }
        // After a separator at the very end i equals the line's size, and one more round adds the
        // empty last cell.
        ++i;  // past the separator
    }
}

}  // namespace ovalith::planning
