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
    /// Appends a decimal 128-bit integer.
    void AppendNumber(WideInt value);
    /// Writes what is collected once the block is full; false after a failed write.
    bool FlushIfFull();
    /// Writes everything collected and flushes the stream; false if any write failed.
    bool Flush();

private:
    // Makes room for `size` more bytes, writing out what is collected if need be.
    void Reserve(std::size_t size);

    std::FILE* m_stream;
    std::unique_ptr<char[]> m_text;
    std::size_t m_capacity;
    std::size_t m_used = 0;
    bool m_failed = false;
};

/// Decimal text of a 128-bit integer.
std::string WideToString(WideInt value);
