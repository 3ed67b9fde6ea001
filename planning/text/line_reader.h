#pragma once
// Reads text line by line from any byte source in large chunks. Memory stays
// bounded by the chunk size and the longest line allowed, however long the input.
// Text that begins with a UTF-16 byte-order mark (either byte order, as a spreadsheet's
// "Unicode text" export writes) is given as UTF-8, the mark included (EF BB BF).

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string_view>
#include <vector>

namespace ovalith::planning {

/// Splits a byte stream into lines without their "\n" or "\r\n" endings.
class LineReader {
public:
    /// Fills up to `size` bytes at `data`; returns the count, 0 at the end, -1 on a read error.
    using Source = std::function<std::ptrdiff_t(char* data, std::size_t size)>;

    /// What Next found.
    enum class Status { Line, End, TooLong, ReadError };

    /// Reads from `source`; a line longer than `maxLine` bytes is an error.
    explicit LineReader(Source source, std::size_t maxLine = 4096);

    /// Bytes that may be read past the end of every line given, for whole-word loads
    /// (their values are unspecified).
    static constexpr std::size_t kPadding = 8;

    /// Gives the next line; the view stays valid until the next call.
    Status Next(std::string_view& line);

    /// Number of the line last given (counted from 1), or of the line found too long.
    long lineNumber() const { return m_lineNumber; }

private:
    enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be };

    bool Refill();
    bool RefillUtf16();

    Source m_source;
    std::size_t m_maxLine;
    std::vector<char> m_buffer;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    long m_lineNumber = 0;
    bool m_atEnd = false;
    bool m_failed = false;
    Encoding m_encoding = Encoding::Unknown;
    std::vector<char> m_raw;  // UTF-16 bytes read but not yet decoded
    bool m_rawAtEnd = false;
};

/// A source that reads a C stream.
LineReader::Source FileSource(std::FILE* file);
/// A source that reads a block of memory, which must outlive the reader.
LineReader::Source MemorySource(std::string_view bytes);

}  // namespace ovalith::planning
