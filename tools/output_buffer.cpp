#include "tools/output_buffer.h"

#include <bit>
#include <charconv>
#include <cstring>

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

OutputBuffer::OutputBuffer(std::FILE* stream)
    : m_stream(stream), m_text(new char[2 * kBlock]), m_capacity(2 * kBlock) {}

void OutputBuffer::MakeRoom(std::size_t size) {
    Flush();
    if (size > m_capacity) {
        m_text.reset(new char[size]);
        m_capacity = size;
    }
}

void OutputBuffer::Append(std::string_view text) {
    Reserve(text.size());
    if (!text.empty()) {
        std::memcpy(m_text.get() + m_used, text.data(), text.size());
        m_used += text.size();
    }
}

void OutputBuffer::AppendNumber(std::int64_t value) {
    Reserve(20);
    m_used = static_cast<std::size_t>(PutDecimal(m_text.get() + m_used, value) - m_text.get());
}

char* OutputBuffer::PutDecimal(char* at, std::int64_t value) {
    if (std::endian::native != std::endian::little || value < 0 || value >= 100'000'000) {
        return std::to_chars(at, at + 20, value).ptr;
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

void OutputBuffer::AppendNumber(WideInt value) { Append(WideToString(value)); }

bool OutputBuffer::FlushIfFull() { return m_used < kBlock ? !m_failed : Flush(); }

bool OutputBuffer::Flush() {
    if (m_stream != nullptr && m_used > 0 &&
        std::fwrite(m_text.get(), 1, m_used, m_stream) != m_used) {
        m_failed = true;
    }
    m_used = 0;
    if (m_stream != nullptr && std::fflush(m_stream) != 0) {
        m_failed = true;
    }
    return !m_failed;
}

std::string WideToString(WideInt value) {
    // Work on the negative side, which holds the most negative value as well.
    const bool negative = value < 0;
    WideInt rest = negative ? value : -value;
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' - static_cast<int>(rest % 10)));
        rest /= 10;
    } while (rest != 0);
    return negative ? "-" + digits : digits;
}
