#pragma once
// Keywords, column names and file names are compared without regard to the case of their
// ASCII letters; every other byte, UTF-8 included, must match exactly. One rule for all.

#include <string_view>

namespace ovalith {

/// `c` with an ASCII capital made small; any other byte as it is.
constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True when `a` and `b` differ at most in the case of ASCII letters.
constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace ovalith
