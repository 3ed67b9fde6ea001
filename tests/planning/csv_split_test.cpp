/*
 * Cuts single lines into cells, quotes included, and picks a plan's separator from its first line.
 * The table cases each run through a fresh splitter, which fills an array the caller supplies and
 * returns a count. A count of 0 goes with a problem text and cannot be mistaken for a good line,
 * since even an empty line gives one cell.
 */
#include "planning/text/csv_split.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace ovalith::planning;

namespace {

struct Case {
    std::string line;
    char separator;
    std::vector<std::string> cells;  // empty with a problem
    std::string problem = "";
};

TEST(CsvSplitter, SplitsAtTheSeparatorHonouringQuotes) {
    const Case cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a;b,c", ';', {"a", "b,c"}},
        {"", ',', {""}},
        {",", ',', {"", ""}},
        {"\"a,b\",c", ',', {"a,b", "c"}},
        {"\"say \"\"hi\"\"\";x", ';', {"say \"hi\"", "x"}},
        {"\"\",\"\"", ',', {"", ""}},
        {" \"a\" ,b", ',', {"a", "b"}},                // blanks around quotes
        {"12\" screen,b", ',', {"12\" screen", "b"}},  // a quote inside an unquoted field
        {"a,\"b", ',', {}, "column 2: the quoted field has no closing quote on its line"},
        {"\"a\"b,c", ',', {}, "column 1: only the separator may follow a closing quote"},
        {"x;\"a\",b", ';', {}, "column 2: only the separator may follow a closing quote"},
    };
    for (const Case& c : cases) {
        CsvSplitter splitter(c.separator);
        std::array<std::string_view, 4> cells;
        std::string problem;
        const std::size_t count = splitter.Split(c.line, cells, problem);
        if (!c.problem.empty()) {
            EXPECT_EQ(count, 0u) << c.line;
            // Compared as a prefix, so the message may go on after the text in the table.
            EXPECT_EQ(problem.substr(0, c.problem.size()), c.problem) << c.line;
            continue;
        }
        EXPECT_EQ(problem, "") << c.line;
        // Stops on a wrong count, because the loop below indexes both lists up to it.
        ASSERT_EQ(count, c.cells.size()) << c.line;
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(cells[i], c.cells[i]) << c.line << " cell " << i;
        }
    }
}

TEST(CsvSplitter, CountsCellsBeyondItsRoomAndFindsTheHeaderSeparator) {
    CsvSplitter splitter(',');
    std::array<std::string_view, 2> cells;
    std::string problem;
    // The count covers the whole line, 4 here, though the array has room for 2.
    EXPECT_EQ(splitter.Split("a,\"b\",c,d", cells, problem), 4u);
    EXPECT_EQ(cells[1], "b");
    EXPECT_EQ(CsvSplitter::SeparatorOf("codec;cameras,x"), ';');
    // The ';' stands inside quotes and does not count; the line below has neither separator and
    // gives ','.
    EXPECT_EQ(CsvSplitter::SeparatorOf("\"a;b\",c"), ',');
    EXPECT_EQ(CsvSplitter::SeparatorOf("cameras"), ',');
}

}  // namespace
