/*
 * Splits a stream of bytes into lines without copying each one: Next returns a view into a single
 * buffer, and Refill moves the unfinished rest to the front and reads more behind it. A returned
 * line is therefore valid only until the next call of Next. The bytes come from a Source, which
 * returns a count, 0 at the end or a negative number on failure; two are made here, for a file and
 * for memory.
 */
#include "planning/line_reader.h"

#include <cstdio>
#include <cstring>

namespace ovalith::planning {

namespace {
constexpr std::size_t kChunk = 1 << 18;
}

LineReader::LineReader(Source source, std::size_t maxLine)
    : m_source(std::move(source)), m_maxLine(maxLine), m_buffer(kChunk + maxLine + 1 + kPadding) {}

bool LineReader::Refill() {
    // Move the unfinished line to the front, then read behind it.
    if (m_begin > 0) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    // The last kPadding bytes are never filled, so every line is followed by that many.
    const std::ptrdiff_t got =
        m_source(m_buffer.data() + m_end, m_buffer.size() - kPadding - m_end);
    if (got < 0) {
        m_failed = true;
        return false;
    }
    if (got == 0) {
        m_atEnd = true;
        return false;
    }
    m_end += static_cast<std::size_t>(got);
    return true;
}

LineReader::Status LineReader::Next(std::string_view& line) {
    std::size_t searched = m_begin;
    for (;;) {
        const char* start = m_buffer.data() + m_begin;
        const void* newline = std::memchr(m_buffer.data() + searched, '\n', m_end - searched);
        if (newline != nullptr || m_atEnd) {
            const std::size_t length =
                newline != nullptr
                    ? static_cast<std::size_t>(static_cast<const char*>(newline) - start)
                    : m_end - m_begin;
            // "a\nb" gives a, b and End, while "a\n" gives a and End, with no empty line after it.
            if (newline == nullptr && length == 0) {
                return Status::End;
            }
            ++m_lineNumber;
            // The length still includes a '\r'. m_begin stays put, so reading does not move on
            // past a line that is too long.
            if (length > m_maxLine) {
                return Status::TooLong;
            }
            line = std::string_view(start, length);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            m_begin += length + (newline != nullptr ? 1 : 0);
            return Status::Line;
        }
        if (m_end - m_begin > m_maxLine) {
            ++m_lineNumber;
            return Status::TooLong;
        }
        const std::size_t keep = m_end - m_begin;
        // At the end of input Refill also returns false; the loop then runs once more and hands
        // out the rest through m_atEnd.
        if (!Refill()) {
            if (m_failed) {
                return Status::ReadError;
            }
        }
        // Refill has moved the line, so the offset is taken anew; bytes already searched are not
        // scanned again.
        searched = m_begin + keep;
    }
}

LineReader::Source FileSource(std::FILE* file) {
    return [file](char* data, std::size_t size) -> std::ptrdiff_t {
        const std::size_t got = std::fread(data, 1, size, file);
        // The file stays the caller's to close.
        if (got == 0 && std::ferror(file)) {
            return -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    };
}

LineReader::Source MemorySource(std::string_view bytes) {
    // The lambda's own view shrinks as it is read; the bytes must outlive the source.
    return [bytes](char* data, std::size_t size) mutable -> std::ptrdiff_t {
        const std::size_t n = bytes.size() < size ? bytes.size() : size;
        if (n == 0) {
            return 0;
        }
        std::memcpy(data, bytes.data(), n);
        bytes.remove_prefix(n);
        return static_cast<std::ptrdiff_t>(n);
    };
}

}  // namespace ovalith::planning
