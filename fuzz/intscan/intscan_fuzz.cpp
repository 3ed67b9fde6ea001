// Any bytes a field can hold: both scanners must agree with the C library's
// reading (blanks, sign, digits; a value out of range refused) and with each other.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "ui/framework/intscan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // strtoll stops at the first byte that is not a digit, a NUL included, as the
    // scanners do; it says ERANGE where the value does not fit in 64 bits.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const long long reference = std::strtoll(copy.c_str(), &end, 10);
    const bool read = end != copy.c_str();
    const bool fits64 = read && errno != ERANGE;
    const bool fits32 = fits64 && reference >= std::numeric_limits<std::int32_t>::min() &&
                        reference <= std::numeric_limits<std::int32_t>::max();
    const auto wide = AfxScanInt64(text);
    const auto narrow = AfxScanInt32(text);
    if (wide.has_value() != fits64 || narrow.has_value() != fits32) std::abort();
    if (wide && *wide != reference) std::abort();
    if (narrow && *narrow != reference) std::abort();
    return 0;
}
