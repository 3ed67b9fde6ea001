// The integer scanner behind the dialog data exchange: reads a number the
// way "%d" / "%I64d" scanning does, without undefined behaviour.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Scans leading blanks, an optional sign and decimal digits up to the first
/// other character ("12abc" reads 12). No digit gives nothing, and so does a
/// value outside the 32-bit signed range: a number too long for the field is
/// refused like any other text that is not one, never wrapped into another.
std::optional<std::int32_t> AfxScanInt32(std::string_view text);
/// As AfxScanInt32 for the 64-bit signed range.
std::optional<std::int64_t> AfxScanInt64(std::string_view text);
