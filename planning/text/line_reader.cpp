/*
 * Turns a stream of chunks into lines held in one buffer. Next searches the bytes between m_begin
 * and m_end for a newline and calls Refill when there is none; Refill moves the unfinished line to
 * the front and reads behind it. The first bytes read settle m_encoding for good: plain bytes go
 * straight into the buffer, while UTF-16 passes through m_raw and is decoded by RefillUtf16. A
 * false from either refill means the end or an error, told apart by m_atEnd and m_failed.
 */
#include "planning/text/line_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace ovalith::planning {

namespace {
constexpr std::size_t kChunk = 1 << 18;
}

// Next refills only while the unfinished line holds at most maxLine bytes, so a read into the
// buffer has room for at least kChunk + 1 more. A request for 0 bytes would look like the end of
// the input.
LineReader::LineReader(Source source, std::size_t maxLine)
    : m_source(std::move(source)), m_maxLine(maxLine), m_buffer(kChunk + maxLine + 1 + kPadding) {}

bool LineReader::Refill() {
    // Move the unfinished line to the front, then read behind it.
    if (m_begin > 0) {
        // The two ranges may overlap, hence memmove. This is what ends the life of the view Next
        // gave before.
        std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
    }
    if (m_encoding == Encoding::Utf16Le || m_encoding == Encoding::Utf16Be) {
        return RefillUtf16();
    }
    // The last kPadding bytes are never filled, so every line is followed by that many.
    std::ptrdiff_t got = m_source(m_buffer.data() + m_end, m_buffer.size() - kPadding - m_end);
    if (m_encoding == Encoding::Unknown && got > 0) {
        // The first two bytes tell a UTF-16 byte-order mark; a source may give one at a time.
        while (got == 1) {
            const std::ptrdiff_t more = m_source(m_buffer.data() + 1, 1);
            if (more < 0) {
                m_failed = true;
                return false;
            }
            if (more == 0) {
                break;
            }
            ++got;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(m_buffer[i]); };
        m_encoding = got < 2                              ? Encoding::Bytes
                     : byte(0) == 0xFF && byte(1) == 0xFE ? Encoding::Utf16Le
                     : byte(0) == 0xFE && byte(1) == 0xFF ? Encoding::Utf16Be
                                                          : Encoding::Bytes;
        if (m_encoding != Encoding::Bytes) {
            m_raw.assign(m_buffer.data(), m_buffer.data() + got);
            return RefillUtf16();
        }
    }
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

namespace {

// Appends the UTF-8 form of `code` at `out`: one to four bytes. A lone surrogate keeps its
// three-byte form, which no UTF-8 reader takes, so that every check refuses it as it is.
char* PutUtf8(char* out, std::uint32_t code) {
    // U+20AC takes the three-byte branch and gives E2 82 AC.
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

bool LineReader::RefillUtf16() {
    // Each two bytes give at most three of UTF-8 (a pair of four gives four), so reading
    // two thirds of the room in raw bytes always fits.
    const std::size_t room = m_buffer.size() - kPadding - m_end;
    const std::size_t want = room / 3 * 2;
    for (;;) {
        while (!m_rawAtEnd && m_raw.size() < want) {
            const std::size_t had = m_raw.size();
            m_raw.resize(want);
            const std::ptrdiff_t got = m_source(m_raw.data() + had, want - had);
            m_raw.resize(had + static_cast<std::size_t>(got > 0 ? got : 0));
            if (got < 0) {
                m_failed = true;
                return false;
            }
            if (got == 0) {
                m_rawAtEnd = true;
            }
        }
        const bool little = m_encoding == Encoding::Utf16Le;
        // The bytes 41 00 give 0x41 in little-endian order and 0x4100 in big-endian.
        const auto unit = [&](std::size_t i) -> std::uint32_t {
            const auto a = static_cast<unsigned char>(m_raw[i]);
            const auto b = static_cast<unsigned char>(m_raw[i + 1]);
            return little ? (a | b << 8) : (a << 8 | b);
        };
        char* const start = m_buffer.data() + m_end;
        char* out = start;
        std::size_t i = 0;
        for (; i + 1 < m_raw.size(); i += 2) {
            const std::uint32_t u = unit(i);
            if (u >= 0xD800 && u < 0xDC00) {
                if (i + 3 >= m_raw.size() && !m_rawAtEnd) {
                    break;  // its pair may follow in the next read
                }
                if (i + 3 < m_raw.size()) {
                    const std::uint32_t v = unit(i + 2);
                    if (v >= 0xDC00 && v < 0xE000) {
                        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step below
                        // skips the second unit of the pair.
                        out = PutUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                        i += 2;
                        continue;
                    }
                }
            }
            out = PutUtf8(out, u);
        }
        if (m_rawAtEnd && i < m_raw.size()) {
            *out++ = '\xFF';  // half a unit at the end: a byte no UTF-8 text holds
            i = m_raw.size();
        }
        // Keeps what could not be decoded yet, at most three bytes: a first surrogate and perhaps
        // half a unit after it.
        m_raw.erase(m_raw.begin(), m_raw.begin() + static_cast<std::ptrdiff_t>(i));
        if (out != start) {
            m_end += static_cast<std::size_t>(out - start);
            return true;
        }
        // m_rawAtEnd may be set while m_raw still holds text to decode, so m_atEnd waits for a
        // round that finds nothing left.
        if (m_rawAtEnd && m_raw.empty()) {
            m_atEnd = true;
            return false;
        }
    }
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
            // Text that ends with a newline has no empty line after it.
            if (newline == nullptr && length == 0) {
                return Status::End;
            }
            ++m_lineNumber;
            if (length > m_maxLine) {
                return Status::TooLong;
            }
            line = std::string_view(start, length);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            // Without a newline m_begin lands on m_end, so the next call finds length 0 and gives
            // End.
            m_begin += length + (newline != nullptr ? 1 : 0);
            return Status::Line;
        }
        if (m_end - m_begin > m_maxLine) {
            ++m_lineNumber;
            return Status::TooLong;
        }
        const std::size_t keep = m_end - m_begin;
        // At the end of the input Refill is false without m_failed; the next round then gives what
        // is left, if anything, as a last line without a newline.
        if (!Refill()) {
            if (m_failed) {
                return Status::ReadError;
            }
        }
        // The first keep bytes hold no newline; starting behind them spares searching them again
        // after each refill.
        searched = m_begin + keep;
    }
}

LineReader::Source FileSource(std::FILE* file) {
    return [file](char* data, std::size_t size) -> std::ptrdiff_t {
        const std::size_t got = std::fread(data, 1, size, file);
        // Bytes read before an error are given first; a call that gets none reports the error.
        if (got == 0 && std::ferror(file)) {
            return -1;
        }
        return static_cast<std::ptrdiff_t>(got);
    };
}

LineReader::Source MemorySource(std::string_view bytes) {
    // The lambda's own view shrinks with each read and so keeps the position, which is why it is
    // mutable.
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
