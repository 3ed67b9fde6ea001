/*
 * Turns typed texts into checked values and values back into text. Each parser trims blanks, then
 * either compares the rest with keyword tables, whose index becomes the enum value, row or column,
 * or reads digits; the answer is a Parsed with a value or a problem message. Refusals pass the
 * untrimmed text through Quoted, which uses AppendEscaped, Utf8Length and IsControlCharacter to
 * write control characters and malformed bytes as \xNN. No state is shared between calls, but the
 * order of the codec and standard keywords must match their enumerators.
 */
#include "planning/text/value_parsers.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "core/ascii_case.h"
#include "core/bitrate_tables.h"
#include "core/choice_lists.h"
#include "planning/text/joined.h"

namespace ovalith::planning {

namespace {

// The keywords as a list for people: "pal or ntsc".
template <std::size_t N>
std::string KeywordList(const std::array<std::string_view, N>& keywords) {
    return Joined(keywords, ", ", " or ");
}

// Leaves value at its default; only the non-empty problem makes ok() false, so callers have to
// check ok() before they use value.
template <typename T>
Parsed<T> Refused(std::string_view text, std::string_view allowed) {
    Parsed<T> parsed;
    parsed.problem = Quoted(text) + " is not allowed; use " + std::string(allowed);
    return parsed;
}

template <typename T>
Parsed<T> Accepted(T value) {
    Parsed<T> parsed;
    parsed.value = value;
    return parsed;
}

std::string RangeText(std::int64_t low, std::int64_t high) {
    return std::to_string(low) + " to " + std::to_string(high);
}

}  // namespace

// The result is a view into text, so it lives no longer than the caller's bytes. Blank-only text
// becomes empty, and line breaks stay.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Reads text[i] before any check, so i must be less than text.size().
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // 80 to BF are continuation bytes and C0 and C1 could only begin overlong forms, so none of
    // them may lead; F5 and above would pass U+10FFFF.
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    // Comes before the loop so that a sequence cut off at the end of text is not read past it.
    if (length == 0 || i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and values past U+10FFFF.
    const unsigned char second = length > 1 ? byte(i + 1) : 0x80;
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

// Expects one sequence that Utf8Length has accepted, as the payload bits are joined without
// checking. The bytes E2 80 AE give 0x2000 | 0 | 0x2E = U+202E, an override, so the result is
// true.
bool IsControlCharacter(std::string_view sequence) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(sequence[k]); };
    std::uint32_t code = 0;
    if (sequence.size() == 1) {
        code = byte(0);
    } else if (sequence.size() == 2) {
        code = (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    } else if (sequence.size() == 3) {
        code = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    } else {
        return false;  // nothing past U+FFFF controls or reorders text
    }
    // C0, DEL and C1; the embeddings and overrides; the isolates.
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || (code >= 0x202A && code <= 0x202E) ||
           (code >= 0x2066 && code <= 0x2069);
}

std::size_t AppendEscaped(std::string& out, std::string_view text, std::size_t limit,
                          std::string_view alsoEscaped) {
    std::size_t i = 0;
    while (i < text.size() && i < limit) {
        // Readable characters as themselves, whole; anything else byte by byte as \xNN.
        const std::size_t length = Utf8Length(text, i);
        const std::string_view sequence = text.substr(i, length);
        // A length of 0 makes sequence empty, so that test has to come first to guard sequence[0].
        // Only single-byte characters are looked up in alsoEscaped.
        if (length > 0 && (limit == std::string_view::npos || i + length <= limit) &&
            !IsControlCharacter(sequence) && sequence != "\\" &&
            (length > 1 || alsoEscaped.find(sequence[0]) == std::string_view::npos)) {
            out += sequence;
            i += length;
            continue;
        }
        char escaped[8];
        // Without the cast a char above 0x7F could be negative and print as eight hex digits.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(text[i]));
        out += escaped;
        ++i;
    }
    return i;
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out = "'";
    // The quote is escaped too, as \x27, so the text cannot seem to end early. Of 41 plain letters
    // 40 are shown, followed by the dots; exactly 40 appear without them.
    const std::size_t taken = AppendEscaped(out, text, kShown, "'");
    out += taken < text.size() ? "...'" : "'";
    return out;
}

Parsed<EncodeMode> ParseCodec(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    for (std::size_t i = 0; i < kEncodeModeKeywords.size(); ++i) {
        // One index walks both tables, so entry i of each has to name the same mode.
        if (SameIgnoringCase(t, kEncodeModeKeywords[i]) ||
            SameIgnoringCase(t, kEncodeModeTexts[i])) {
            return Accepted(static_cast<EncodeMode>(i));
        }
    }
    return Refused<EncodeMode>(text, KeywordList(kEncodeModeKeywords));
}

Parsed<VideoStandard> ParseStandard(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    for (std::size_t i = 0; i < kVideoStandardKeywords.size(); ++i) {
        if (SameIgnoringCase(t, kVideoStandardKeywords[i])) {
            return Accepted(static_cast<VideoStandard>(i));
        }
    }
    return Refused<VideoStandard>(text, KeywordList(kVideoStandardKeywords));
}

Parsed<std::int32_t> ParseResolution(std::string_view text) {
    // A full list text is the short name followed by "(width x height)".
    const std::string_view t = TrimBlanks(text);
    // Without a '(' find gives npos and name is all of t, which is how the size test below tells a
    // short name from a full text.
    const std::string_view name = t.substr(0, t.find('('));
    for (std::int32_t row = 0; row < kResolutionRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        if (SameIgnoringCase(name, kResolutionKeywords[r])) {
            if (name.size() == t.size() || SameIgnoringCase(t, kResolutionLabelsPal[r]) ||
                SameIgnoringCase(t, kResolutionLabelsNtsc[r])) {
                return Accepted(row);
            }
            break;
        }
    }
    return Refused<std::int32_t>(text,
                                 KeywordList(kResolutionKeywords) + " (or a full text such as " +
                                     std::string(kResolutionLabelsPal[kResolutionRows / 2]) + ")");
}

Parsed<std::int32_t> ParseQuality(std::string_view text) {
    const std::string_view t = TrimBlanks(text);
    for (std::int32_t column = 0; column < kQualityColumns; ++column) {
        if (SameIgnoringCase(t, kQualityKeywords[static_cast<std::size_t>(column)])) {
            return Accepted(column);
        }
    }
    return Refused<std::int32_t>(text, KeywordList(kQualityKeywords));
}

Parsed<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t low, std::int64_t high) {
    std::string_view t = TrimBlanks(text);
    // Only one leading '-' is taken off, so "+5", "- 5" and "--5" fail at the digit test, and a
    // lone "-" is left empty.
    const bool negative = !t.empty() && t.front() == '-';
    if (negative) {
        t.remove_prefix(1);
    }
    Parsed<std::int64_t> parsed;
    if (t.empty()) {
        parsed.problem = Quoted(text) + " is not a whole number; use " + RangeText(low, high);
        return parsed;
    }
    // Accumulate until the magnitude is certainly out of range; the digits after that
    // still have to be digits for the text to count as a number at all.
    // Magnitudes from 10^18 on are refused as out of range, far above every range in use.
    constexpr std::uint64_t kCap = 1'000'000'000'000'000'000;
    std::uint64_t magnitude = 0;
    for (char c : t) {
        if (c < '0' || c > '9') {
            parsed.problem = Quoted(text) + " is not a whole number; use " + RangeText(low, high);
            return parsed;
        }
        // A magnitude below kCap grows to less than 10^19 in one step, which fits 64 unsigned
        // bits, so a long number cannot wrap around into the range.
        if (magnitude < kCap) {
            magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    const bool representable = magnitude < kCap;
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    if (!representable || value < low || value > high) {
        parsed.problem = Quoted(text) + " is out of range; use " + RangeText(low, high);
        return parsed;
    }
    parsed.value = value;
    return parsed;
}

Parsed<std::int64_t> ParseDecimal(std::string_view text, int decimals, std::int64_t low,
                                  std::int64_t high, bool decimalComma) {
    const std::string_view t = TrimBlanks(text);
    std::size_t point = t.find('.');
    // The comma is tried only when there is no point, so "1,234.5" is split at the point and
    // refused for the comma in its whole part.
    if (point == std::string_view::npos && decimalComma) {
        point = t.find(',');
    }
    const std::string_view whole = t.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : t.substr(point + 1);
    const auto allowed = [&] {
        return FixedPointText(low, decimals) + " to " + FixedPointText(high, decimals) +
               " with up to " + std::to_string(decimals) +
               (decimals == 1 ? " decimal" : " decimals");
    };
    Parsed<std::int64_t> parsed;
    const auto digitsOnly = [](std::string_view d) {
        return d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Empty text passes digitsOnly, which lets a plain "24" through but means that an empty whole
    // part and a trailing point need tests of their own. Surplus digits are refused, not rounded:
    // "1.25" with one decimal fails. A '-' fails as a non-digit.
    if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction) ||
        (point != std::string_view::npos && fraction.empty()) ||
        fraction.size() > static_cast<std::size_t>(decimals)) {
        parsed.problem = Quoted(text) + " is not a number; use " + allowed();
        return parsed;
    }
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    // Whole parts beyond 10^15 are out of every range in use and would not fit once scaled.
    const auto wholeValue = ParseWholeNumber(whole, 0, 1'000'000'000'000'000);
    std::int64_t fractionValue = 0;
    std::int64_t place = scale;
    // Each digit is worth a tenth of the one before: "12.5" with two decimals has scale 100, so
    // the 5 adds 5 * 10 and the value is 12 * 100 + 50 = 1250.
    for (char c : fraction) {
        place /= 10;
        fractionValue += (c - '0') * place;
    }
    const std::int64_t value = wholeValue.value * scale + fractionValue;
    // A refused whole part leaves wholeValue.value at 0, so without the ok() test a huge number
    // could pass as its fraction alone.
    if (!wholeValue.ok() || value < low || value > high) {
        parsed.problem = Quoted(text) + " is out of range; use " + allowed();
        return parsed;
    }
    parsed.value = value;
    return parsed;
}

std::string FixedPointText(std::int64_t value, int decimals) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::string text = std::to_string(value / scale);
    std::int64_t fraction = value % scale;
    if (fraction == 0) {
        return text;
    }
    // Adding scale keeps the leading zeros of fraction: 1205 with two decimals leaves 5, 105
    // becomes "05" and the text is "12.05". For 1250 the trailing zero goes, which gives "12.5".
    std::string digits = std::to_string(fraction + scale).substr(1);
    while (digits.back() == '0') {
        digits.pop_back();
    }
    return text + "." + digits;
}

std::string_view CodecName(EncodeMode mode) {
    return kEncodeModeKeywords[mode == EncodeMode::H264 ? 0 : 1];
}

std::string_view StandardName(VideoStandard standard) {
    return kVideoStandardKeywords[standard == VideoStandard::PAL ? 0 : 1];
}

std::string_view ResolutionName(std::int32_t row) {
    // The range test comes before the cast, which would turn a negative row into a huge index.
    return row >= 0 && row < kResolutionRows ? kResolutionKeywords[static_cast<std::size_t>(row)]
                                             : std::string_view{};
}

std::string_view QualityName(std::int32_t column) {
    return column >= 0 && column < kQualityColumns
               ? kQualityKeywords[static_cast<std::size_t>(column)]
               : std::string_view{};
}

}  // namespace ovalith::planning
