/*
 * Gathers text in one block and passes it on to a stream, a string or nowhere. Appending calls
 * MakeRoom when the block is short of room; otherwise text leaves only through FlushIfFull or
 * Flush. Nothing is written on destruction, so a writer must end with Flush.
 */
#include "planning/text/output_buffer.h"

#include <charconv>
#include <cstring>

#include "core/site_units.h"

namespace ovalith::planning {

namespace {
constexpr std::size_t kBlock = 1 << 18;
}

// Twice kBlock, so that text may run up to kBlock past the mark FlushIfFull tests before MakeRoom
// steps in.
OutputBuffer::OutputBuffer(std::FILE* stream)
    : m_stream(stream), m_text(new char[2 * kBlock]), m_capacity(2 * kBlock) {}

OutputBuffer::OutputBuffer(std::string& text) : OutputBuffer(static_cast<std::FILE*>(nullptr)) {
    m_string = &text;
}

void OutputBuffer::MakeRoom(std::size_t size) {
    // Flush comes first, since reset frees the old block without copying its text.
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
    // INT64_MIN is the longest value: 19 digits and a sign.
    Reserve(20);
    m_used = static_cast<std::size_t>(PutDecimal(m_text.get() + m_used, value) - m_text.get());
}

char* OutputBuffer::PutAnyDecimal(char* at, std::int64_t value) {
    return std::to_chars(at, at + 20, value).ptr;
}

char* OutputBuffer::PutWide(char* at, WideInt value) {
    if (value >= WideInt{INT64_MIN} && value <= WideInt{INT64_MAX}) {
        return PutDecimal(at, static_cast<std::int64_t>(value));
    }
    const std::string text = site::DecimalText(value);
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

void OutputBuffer::AppendNumber(WideInt value) { Append(site::DecimalText(value)); }

bool OutputBuffer::FlushIfFull() { return m_used < kBlock ? !m_failed : Flush(); }

bool OutputBuffer::Flush() {
    if (m_string != nullptr) {
        m_string->append(m_text.get(), m_used);
    }
    if (m_stream != nullptr && m_used > 0 &&
        std::fwrite(m_text.get(), 1, m_used, m_stream) != m_used) {
        m_failed = true;
    }
    // Emptied even after a failed write; m_failed stays set, so later flushes still report it.
    m_used = 0;
    if (m_stream != nullptr && std::fflush(m_stream) != 0) {
        m_failed = true;
    }
    return !m_failed;
}

}  // namespace ovalith::planning
