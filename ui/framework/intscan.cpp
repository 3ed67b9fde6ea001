#include "ui/framework/intscan.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Accumulates in unsigned arithmetic, which wraps by definition; the final
// conversion to the signed type is modular in C++20.
template <class Unsigned>
std::optional<Unsigned> ScanWrapped(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t firstDigit = i;
    Unsigned value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = static_cast<Unsigned>(value * 10u + static_cast<Unsigned>(text[i] - '0'));
        ++i;
    }
    if (i == firstDigit) return std::nullopt;
    return negative ? static_cast<Unsigned>(Unsigned{0} - value) : value;
}

}  // namespace

std::optional<std::int32_t> AfxScanInt32(std::string_view text) {
    auto v = ScanWrapped<std::uint32_t>(text);
    if (!v) return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::int64_t> AfxScanInt64(std::string_view text) {
    auto v = ScanWrapped<std::uint64_t>(text);
    if (!v) return std::nullopt;
    return static_cast<std::int64_t>(*v);
}
