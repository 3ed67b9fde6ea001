#include "ui/framework/intscan.h"

#include <limits>
#include <type_traits>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Accumulates the magnitude in unsigned arithmetic and stops at the first digit
// that would take it past what the signed type holds (one more below zero).
template <class Signed>
std::optional<Signed> ScanInRange(std::string_view text) {
    using Unsigned = std::make_unsigned_t<Signed>;
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr auto kMax = static_cast<Unsigned>(std::numeric_limits<Signed>::max());
    const Unsigned limit = negative ? static_cast<Unsigned>(kMax + 1u) : kMax;
    const std::size_t firstDigit = i;
    Unsigned magnitude = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        const auto digit = static_cast<Unsigned>(text[i] - '0');
        if (magnitude > (limit - digit) / 10u) return std::nullopt;
        magnitude = static_cast<Unsigned>(magnitude * 10u + digit);
        ++i;
    }
    if (i == firstDigit) return std::nullopt;
    // Modular conversion (C++20): the negated magnitude is the value, the
    // type's minimum included.
    return static_cast<Signed>(negative ? static_cast<Unsigned>(Unsigned{0} - magnitude)
                                        : magnitude);
}

}  // namespace

std::optional<std::int32_t> AfxScanInt32(std::string_view text) {
    return ScanInRange<std::int32_t>(text);
}

std::optional<std::int64_t> AfxScanInt64(std::string_view text) {
    return ScanInRange<std::int64_t>(text);
}
