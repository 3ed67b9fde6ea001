#include "tools/output_buffer.h"

#include <charconv>
#include <cstring>

namespace ovalith::calc {

namespace {
constexpr std::size_t kBlock = 1 << 18;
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

char* OutputBuffer::PutAnyDecimal(char* at, std::int64_t value) {
    return std::to_chars(at, at + 20, value).ptr;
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

}  // namespace ovalith::calc
