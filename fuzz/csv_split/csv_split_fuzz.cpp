// Splits arbitrary lines with the plan's CSV splitter, then checks what it promises:
// cells written back quoted split into the same cells again, so do cells written as text
// cells (a formula-like one with its guard, which reading drops), and the header's
// separator is one of the three allowed. The first byte picks the separator.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "planning/text/csv_cell.h"
#include "planning/text/csv_split.h"

using namespace ovalith::planning;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = ",;\t"[data[0] % 3];
    const std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
    const char found = CsvSplitter::SeparatorOf(line);
    if (found != ',' && found != ';' && found != '\t') {
        std::abort();
    }
    CsvSplitter splitter(separator);
    std::array<std::string_view, 16> cells;
    std::string problem;
    const std::size_t count = splitter.Split(line, cells, problem);
    if ((count == 0) != !problem.empty()) {
        std::abort();  // a count of 0 is exactly a refusal
    }
    if (count == 0 || count > cells.size()) {
        return 0;
    }
    // Each cell quoted with its quotes doubled, as a careful writer would, reads back equal.
    std::vector<std::string> first(cells.begin(),
                                   cells.begin() + static_cast<std::ptrdiff_t>(count));
    std::string again;
    for (std::size_t i = 0; i < count; ++i) {
        again += i > 0 ? std::string(1, separator) : std::string();
        again += '"';
        for (char c : first[i]) {
            again += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        again += '"';
    }
    CsvSplitter second(separator);
    const std::size_t count2 = second.Split(again, cells, problem);
    if (count2 != count) {
        std::abort();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (cells[i] != first[i]) {
            std::abort();
        }
    }
    // Written as text cells, they read back the same once the guard is dropped.
    std::string texts;
    for (std::size_t i = 0; i < count; ++i) {
        texts += i > 0 ? std::string(1, separator) : std::string();
        texts += CsvTextCell(first[i], separator);
    }
    CsvSplitter third(separator);
    if (third.Split(texts, cells, problem) != count) {
        std::abort();
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (UnguardedText(cells[i]) != first[i]) {
            std::abort();
        }
    }
    return 0;
}
