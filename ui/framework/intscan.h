// The integer scanner behind the dialog data exchange: reads a number the
// way "%d" / "%I64d" scanning does, without undefined behaviour.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Scans leading blanks, an optional sign and decimal digits up to the first
/// other character ("12abc" reads 12). No digit gives nothing. A value too
/// large for the type wraps modulo 2^32.
std::optional<std::int32_t> AfxScanInt32(std::string_view text);
/// As AfxScanInt32 for 64-bit values, wrapping modulo 2^64.
std::optional<std::int64_t> AfxScanInt64(std::string_view text);
