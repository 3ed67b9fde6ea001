#pragma once
// Collects output text in a block and hands it to a C stream in large writes.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

/// A 128-bit signed integer, for sums over plans of any length.
__extension__ typedef __int128 WideInt;

/// Buffered writer; a null stream discards everything (useful for checking a plan only).
class OutputBuffer {
public:
    /// Writes to `stream` (may be null).
    explicit OutputBuffer(std::FILE* stream);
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
    static char* PutDecimal(char* at, std::int64_t value);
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
    // Makes room for `size` more bytes, writing out what is collected if need be.
    void Reserve(std::size_t size) {
        if (m_used + size > m_capacity) {
            MakeRoom(size);
        }
    }
    void MakeRoom(std::size_t size);

    std::FILE* m_stream;
    std::unique_ptr<char[]> m_text;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_failed = false;
};

/// Decimal text of a 128-bit integer.
std::string WideToString(WideInt value);
