/*
 * Feeds a line reader from in-memory text and from small callbacks, and compares what comes out
 * with expected lists. ReadAll drains a reader into strings and appends a marker for the status
 * that stopped it, so one comparison covers both the lines and the way reading ended. A callback
 * source returns the count of bytes it wrote, 0 at the end of input and a negative number on
 * failure.
 */
#include "planning/text/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovalith::planning;

namespace {

// Reads every line; the last entry names how reading ended.
std::vector<std::string> ReadAll(LineReader& reader) {
    std::vector<std::string> lines;
    std::string_view line;
    LineReader::Status status;
    while ((status = reader.Next(line)) == LineReader::Status::Line) {
        lines.emplace_back(line);
    }
    lines.push_back(status == LineReader::Status::End       ? "<end>"
                    : status == LineReader::Status::TooLong ? "<too long>"
                                                            : "<read error>");
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineReader, SplitsLinesAndDropsTheirEndings) {
    struct Case {
        std::string input;
        Lines lines;
    };
    // The row with a NUL byte passes explicit lengths, 4 and 3, because a string built from the
    // bare literal would stop after "n".
    const Case cases[] = {
        {"", {"<end>"}},
        {"a", {"a", "<end>"}},
        {"a\n", {"a", "<end>"}},
        {"a\r\nb\r\n", {"a", "b", "<end>"}},
        {"\n\nx", {"", "", "x", "<end>"}},
        {"a\rb\n", {"a\rb", "<end>"}},
        {std::string("n\0l\n", 4), {std::string("n\0l", 3), "<end>"}},
    };
    for (const Case& c : cases) {
        LineReader reader(MemorySource(c.input));
        EXPECT_EQ(ReadAll(reader), c.lines) << c.input;
    }
}

TEST(LineReader, LinesCrossingReadsAndChunks) {
    // One byte per read, and lines spread over several 64 KiB chunks.
    std::string input;
    Lines expected;
    // Lengths vary with i % 50, so line ends fall at shifting offsets; the whole input is close to
    // 1 MB.
    for (int i = 0; i < 30000; ++i) {
        expected.push_back("row" + std::to_string(i) +
                           std::string(static_cast<size_t>(i % 50), 'x'));
        input += expected.back() + "\n";
    }
    expected.push_back("<end>");
    LineReader bulk(MemorySource(input));
    EXPECT_EQ(ReadAll(bulk), expected);

    std::string_view rest = "ab\ncd";
    LineReader trickle([&rest](char* data, std::size_t) -> std::ptrdiff_t {
        if (rest.empty()) {
            return 0;
        }
        data[0] = rest[0];
        rest.remove_prefix(1);
        return 1;
    });
    EXPECT_EQ(ReadAll(trickle), (Lines{"ab", "cd", "<end>"}));
}

TEST(LineReader, RefusesOverlongLinesAndReportsReadErrors) {
    const std::string input = "ok\n" + std::string(100, 'x') + "\nafter\n";
    LineReader reader(MemorySource(input), 64);
    EXPECT_EQ(ReadAll(reader), (Lines{"ok", "<too long>"}));
    EXPECT_EQ(reader.lineNumber(), 2);

    // Without any line end the limit still holds, however much arrives.
    const std::string endless(1 << 20, 'y');
    LineReader unbounded(MemorySource(endless), 64);
    EXPECT_EQ(ReadAll(unbounded), (Lines{"<too long>"}));

    int calls = 0;
    LineReader failing([&calls](char* data, std::size_t) -> std::ptrdiff_t {
        // Only the first call delivers data; the complete line "a" must come out before the
        // failure is reported.
        if (calls++ == 0) {
            data[0] = 'a';
            data[1] = '\n';
            return 2;
        }
        return -1;
    });
    EXPECT_EQ(ReadAll(failing), (Lines{"a", "<read error>"}));
}

}  // namespace
