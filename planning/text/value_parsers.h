#pragma once
// Reading the calculator's values from text, as typed on the command line or
// found in a plan row. Keywords are case-insensitive and may carry surrounding
// blanks; numbers are plain decimal integers.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/modes.h"

namespace ovalith::planning {

/// A value read from text, or why it was refused (then `problem` is not empty).
template <typename T>
struct Parsed {
    T value{};            ///< the value, when `problem` is empty
    std::string problem;  ///< e.g. "'h266' is not allowed; use h264 or h265"

    /// True when the text was accepted.
    bool ok() const { return problem.empty(); }
};

/// "h264" or "h265" (also the list texts "H.264", "H.265").
Parsed<ovalith::EncodeMode> ParseCodec(std::string_view text);
/// "pal" or "ntsc".
Parsed<ovalith::VideoStandard> ParseStandard(std::string_view text);
/// A resolution name (CIF ... 8M) or the full list text of either standard; gives the row.
Parsed<std::int32_t> ParseResolution(std::string_view text);
/// "lower" ... "highest"; gives the column.
Parsed<std::int32_t> ParseQuality(std::string_view text);
/// A decimal integer from `low` to `high`; leading zeros are allowed, signs other than '-' not.
Parsed<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t low, std::int64_t high);
/// A non-negative decimal number with up to `decimals` (1 to 3) digits after the point, given
/// in units of 10^-decimals and checked against `low` and `high` in those units. With
/// `decimalComma` a ',' may stand for the point.
Parsed<std::int64_t> ParseDecimal(std::string_view text, int decimals, std::int64_t low,
                                  std::int64_t high, bool decimalComma = false);
/// Text of `value` units of 10^-decimals with the point only where needed ("24", "12.5").
std::string FixedPointText(std::int64_t value, int decimals);

/// Option value of a codec: "h264" or "h265".
std::string_view CodecName(ovalith::EncodeMode mode);
/// Option value of a standard: "pal" or "ntsc".
std::string_view StandardName(ovalith::VideoStandard standard);
/// Short name of a resolution row ("CIF", "960p", ...); empty outside 0..10.
std::string_view ResolutionName(std::int32_t row);
/// Option value of a quality column ("lower" ... "highest"); empty outside 0..5.
std::string_view QualityName(std::int32_t column);

/// `text` with blanks and tabs removed from both ends.
std::string_view TrimBlanks(std::string_view text);
/// Length of the well-formed UTF-8 sequence at `text[i]` (1 to 4 bytes), or 0.
std::size_t Utf8Length(std::string_view text, std::size_t i);
/// True for one UTF-8 sequence that is a control character (C0, DEL, C1) or reorders the
/// text around it (bidi embeddings, overrides and isolates, U+202A..U+202E, U+2066..U+2069).
bool IsControlCharacter(std::string_view sequence);
/// Appends `text` to `out` safe for a terminal: valid UTF-8 as text; control characters,
/// backslashes, the characters of `alsoEscaped` and bytes of malformed UTF-8 as \xNN. Stops
/// before a character that would take `out` past `limit` bytes of `text`; returns the bytes
/// of `text` it took.
std::size_t AppendEscaped(std::string& out, std::string_view text,
                          std::size_t limit = std::string_view::npos,
                          std::string_view alsoEscaped = {});
/// `text` safe to print in a message: quoted; valid UTF-8 as text, control characters,
/// quotes, backslashes and bytes of malformed UTF-8 as \xNN; long texts shortened.
std::string Quoted(std::string_view text);

}  // namespace ovalith::planning
