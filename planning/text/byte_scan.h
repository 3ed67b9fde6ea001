#pragma once
// Looking at eight bytes of text at once: plan rows are long runs of short fields, where a
// byte loop spends its time on mispredicted branches and a search call per field on its
// own overhead.

#include <cstdint>
#include <cstring>

namespace ovalith::planning {

/// `byte` repeated in all eight bytes of a word.
constexpr std::uint64_t Repeated(char byte) {
    return 0x0101010101010101ULL * static_cast<unsigned char>(byte);
}

/// Bytes of `word` equal to the byte repeated in `pattern` get their high bit set, all
/// others none (exact, with no carries between bytes).
inline std::uint64_t ByteBits(std::uint64_t word, std::uint64_t pattern) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ pattern;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

/// The eight bytes at `p` as a native word (little-endian where the scans are used).
inline std::uint64_t Word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

}  // namespace ovalith::planning
