// Random access to the bytes of a text that may be too large to hold whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace ovalith::platform {

/// Bytes readable at any offset; reads past the end give fewer or no bytes.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    /// Copies up to size bytes from offset into buffer; returns how many.
    virtual std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const = 0;
    /// The number of bytes, as far as known when asked.
    virtual std::uint64_t Size() const = 0;
};

/// A ByteSource over bytes held in memory.
class StringSource : public ByteSource {
public:
    /// Takes the bytes.
    explicit StringSource(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const override {
        if (offset >= m_bytes.size()) return 0;
        return m_bytes.copy(buffer, size, static_cast<std::size_t>(offset));
    }
    std::uint64_t Size() const override { return m_bytes.size(); }

private:
    std::string m_bytes;
};

}  // namespace ovalith::platform
