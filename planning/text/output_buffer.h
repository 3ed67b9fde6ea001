#pragma once
// Collects output text in a block and hands it to a C stream in large writes.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/wide_int.h"

namespace ovalith::planning {

/// Buffered writer; a null stream discards everything (useful for checking a plan only).
class OutputBuffer {
public:
    /// Writes to `stream` (may be null).
    explicit OutputBuffer(std::FILE* stream);
    /// Collects everything at the end of `text`.
    explicit OutputBuffer(std::string& text);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    /// Appends text.
    void Append(std::string_view text);
    /// Appends one character.
    void Append(char c) {
        Reserve(1);
        m_text[m_used++] = c;
    }
    /// Appends a decimal integer.
    void AppendNumber(std::int64_t value);
    /// Writes the decimal text of `value` at `at`, which must have room for 20 bytes (some
    /// beyond the text may be overwritten); gives the end of the text.
    static char* PutDecimal(char* at, std::int64_t value) {
        return value >= 0 && value < 100'000'000 ? PutSmallDecimal(at, value)
                                                 : PutAnyDecimal(at, value);
    }
    /// Writes the decimal text of `value` at `at`, which must have room for 41 bytes; gives
    /// the end of the text.
    static char* PutWide(char* at, WideInt value);
    /// Room for `size` more bytes, to be filled and then handed back with Commit.
    char* Claim(std::size_t size) {
        Reserve(size);
        return m_text.get() + m_used;
    }
    /// Takes the bytes written from the last Claim up to `end`.
    void Commit(const char* end) { m_used = static_cast<std::size_t>(end - m_text.get()); }
    /// False once a write has failed.
    bool ok() const { return !m_failed; }
    /// Appends a decimal 128-bit integer.
    void AppendNumber(WideInt value);
    /// Writes what is collected once the block is full; false after a failed write.
    bool FlushIfFull();
    /// Writes everything collected and flushes the stream; false if any write failed.
    bool Flush();

private:
    static char* PutAnyDecimal(char* at, std::int64_t value);
    // PutDecimal for 0 <= value < 10^8.
    static char* PutSmallDecimal(char* at, std::int64_t value) {
        if constexpr (std::endian::native != std::endian::little) {
            return PutAnyDecimal(at, value);
        }
        // All eight digits at once, without branches: two groups of four in 32-bit lanes,
        // split into pairs in 16-bit lanes, then into digits in bytes, the first in the
        // lowest byte. Each lane's quotients are exact for its whole range.
        const auto v = static_cast<std::uint64_t>(value);
        const std::uint64_t quads = v / 10000 | (v % 10000) << 32;
        const std::uint64_t highPairs = ((quads * 10486) >> 20) & 0x0000007F0000007FULL;
        const std::uint64_t pairs = ((quads - 100 * highPairs) << 16) + highPairs;
        const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
        const std::uint64_t digits = tens + ((pairs - 10 * tens) << 8);
        // Leading zeros are dropped; zero itself keeps its one digit.
        const int skip = digits == 0 ? 7 : std::countr_zero(digits) / 8;
        const std::uint64_t text = (digits + 0x3030303030303030ULL) >> (8 * skip);
        std::memcpy(at, &text, 8);
        return at + (8 - skip);
    }

    // Makes room for `size` more bytes, writing out what is collected if need be.
    void Reserve(std::size_t size) {
        if (m_used + size > m_capacity) {
            MakeRoom(size);
        }
    }
    void MakeRoom(std::size_t size);

    std::FILE* m_stream;
    std::string* m_string = nullptr;
    std::unique_ptr<char[]> m_text;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_failed = false;
};

}  // namespace ovalith::planning
