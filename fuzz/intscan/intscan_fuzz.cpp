// Any bytes a field can hold: both scanners must agree with a plain reading
// (blanks, sign, digits, wrapping modulo 2^64) and with each other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ui/framework/intscan.h"

namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The value with wrapping, or nothing when no digit follows blanks and sign.
bool Reference(std::string_view text, std::uint64_t* value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t first = i;
    std::uint64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    *value = negative ? 0 - v : v;
    return i != first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::uint64_t expected = 0;
    const bool has = Reference(text, &expected);
    const auto wide = AfxScanInt64(text);
    const auto narrow = AfxScanInt32(text);
    if (wide.has_value() != has || narrow.has_value() != has) std::abort();
    if (!has) return 0;
    if (static_cast<std::uint64_t>(*wide) != expected) std::abort();
    if (static_cast<std::uint32_t>(*narrow) != static_cast<std::uint32_t>(expected)) std::abort();
    return 0;
}
