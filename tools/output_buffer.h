#pragma once
// Collects output text in a block and hands it to a C stream in large writes.

#include <cstdint>
#include <cstdio>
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
    void Append(char c) { m_text.push_back(c); }
    /// Appends a decimal integer.
    void AppendNumber(std::int64_t value);
    /// Appends a decimal 128-bit integer.
    void AppendNumber(WideInt value);
    /// Writes what is collected once the block is full; false after a failed write.
    bool FlushIfFull();
    /// Writes everything collected and flushes the stream; false if any write failed.
    bool Flush();

private:
    std::FILE* m_stream;
    std::string m_text;
    bool m_failed = false;
};

/// Decimal text of a 128-bit integer.
std::string WideToString(WideInt value);
