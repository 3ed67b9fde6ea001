#include "core/site_units.h"

#include <algorithm>

#include "core/site_plan.h"

namespace ovalith::site {

WideInt Divide(WideInt a, WideInt b, Rounding rounding) {
    const WideInt quotient = a / b;
    return rounding == Rounding::Up && quotient * b != a ? quotient + 1 : quotient;
}

WideInt BytesUp(WideInt parts) { return Divide(parts, kByteParts, Rounding::Up); }

WideInt GBUp(WideInt bytes) { return Divide(bytes, kGB, Rounding::Up); }

WideInt HundredthsOf(WideInt bytes, std::int64_t unitBytes, Rounding rounding) {
    // Whole units and the rest apart, so that bytes x 100 is never formed.
    const WideInt whole = bytes / unitBytes;
    const WideInt rest = bytes % unitBytes;
    return whole * 100 + Divide(rest * 100, unitBytes, rounding);
}

std::string DecimalText(WideInt value) {
    std::string text;
    const bool negative = value < 0;
    // Digits are taken from the negative side, which holds the smallest value too.
    WideInt rest = negative ? value : -value;
    do {
        const auto digit = static_cast<int>(rest % 10);
        text.push_back(static_cast<char>('0' - digit));
        rest /= 10;
    } while (rest != 0);
    if (negative) {
        text.push_back('-');
    }
    std::reverse(text.begin(), text.end());
    return text;
}

std::string HundredthsText(WideInt hundredths) {
    std::string text = DecimalText(hundredths);
    const std::size_t sign = hundredths < 0 ? 1 : 0;
    while (text.size() - sign < 3) {
        text.insert(sign, 1, '0');
    }
    text.insert(text.size() - 2, 1, '.');
    return text;
}

}  // namespace ovalith::site
