#include "tools/output_buffer.h"

#include <charconv>

namespace {
constexpr std::size_t kBlock = 1 << 16;
}

OutputBuffer::OutputBuffer(std::FILE* stream) : m_stream(stream) { m_text.reserve(kBlock + 4096); }

void OutputBuffer::Append(std::string_view text) { m_text.append(text); }

void OutputBuffer::AppendNumber(std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    m_text.append(digits, end);
}

void OutputBuffer::AppendNumber(WideInt value) { m_text += WideToString(value); }

bool OutputBuffer::FlushIfFull() { return m_text.size() < kBlock ? !m_failed : Flush(); }

bool OutputBuffer::Flush() {
    if (m_stream != nullptr && !m_text.empty()) {
        if (std::fwrite(m_text.data(), 1, m_text.size(), m_stream) != m_text.size()) {
            m_failed = true;
        }
    }
    m_text.clear();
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
