#include "tools/plan_row.h"

#include <bit>
#include <cstring>

#include "core/limits.h"
#include "core/selection_rules.h"
#include "tools/value_parsers.h"

namespace ovalith::calc {

namespace {

constexpr std::size_t kKeywordFields = 4;  // codec, standard, resolution, quality come first

// Bytes of `word` equal to ',' get their high bit set, all others none (exact, with no
// carries between bytes).
std::uint64_t CommaBits(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ 0x2C2C2C2C2C2C2C2CULL;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The eight bytes at `p` as a little-endian word.
std::uint64_t Word(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// The value of the 1 to 8 decimal digits in the low `length` bytes of `bytes` (the other
// bytes zero), or -1 when any of them is not a digit.
std::int64_t Digits(std::uint64_t bytes, std::size_t length) {
    const std::uint64_t mask = length == 8 ? ~0ULL : (1ULL << (8 * length)) - 1;
    const std::uint64_t d = (bytes ^ 0x3030303030303030ULL) & mask;
    // A byte above 9 gets its high bit set by the addition or already has it.
    if ((((d + 0x7676767676767676ULL) | d) & 0x8080808080808080ULL) != 0) {
        return -1;
    }
    // Leading zero bytes, then two, four and eight digits at a time.
    std::uint64_t v = d << (8 * (8 - length));
    v = ((v & 0x0F0F0F0F0F0F0F0FULL) * 2561) >> 8;
    v = ((v & 0x00FF00FF00FF00FFULL) * 6553601) >> 16;
    return static_cast<std::int64_t>(((v & 0x0000FFFF0000FFFFULL) * 42949672960001ULL) >> 32);
}

// The value ReadFields takes from a keyword field's text, or nothing when it is refused.
std::optional<std::int32_t> KeywordValue(Field field, std::string_view text) {
    switch (field) {
        case Field::Codec:
            if (const auto v = ParseCodec(text); v.ok()) {
                return static_cast<std::int32_t>(v.value);
            }
            break;
        case Field::Standard:
            if (const auto v = ParseStandard(text); v.ok()) {
                return static_cast<std::int32_t>(v.value);
            }
            break;
        case Field::Resolution:
            if (const auto v = ParseResolution(text); v.ok()) {
                return v.value;
            }
            break;
        default:
            if (const auto v = ParseQuality(text); v.ok()) {
                return v.value;
            }
            break;
    }
    return std::nullopt;
}

}  // namespace

std::size_t SplitFields(std::string_view line, std::array<std::string_view, kFieldCount>& fields,
                        std::size_t max) {
    std::size_t count = 0;
    std::size_t start = 0;
    const auto cut = [&](std::size_t end) {
        if (count < max) {
            fields[count] = line.substr(start, end - start);
        }
        ++count;
        start = end + 1;
    };
    // Eight bytes are searched at a time: plan rows are long runs of short fields, where a
    // byte loop spends its time on mispredicted branches.
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= line.size(); i += 8) {
            for (std::uint64_t bits = CommaBits(Word(line.data() + i)); bits != 0;
                 bits &= bits - 1) {
                cut(i + static_cast<std::size_t>(std::countr_zero(bits)) / 8);
            }
        }
    }
    for (; i < line.size(); ++i) {
        if (line[i] == ',') {
            cut(i);
        }
    }
    cut(line.size());
    return count;
}

PlanRowReader::PlanRowReader(const PlanHeader& header, std::optional<std::string_view> gop)
    : m_header(header), m_gop(gop) {
    for (std::int32_t row = 0; row < kResolutionRows; ++row) {
        m_maxFps[static_cast<std::size_t>(row)] = MaxFrameRateFor(row);
    }
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (header.column[f] >= 0) {
            m_fieldOfColumn[static_cast<std::size_t>(header.column[f])] = f;
        }
    }
    if (header.column[static_cast<std::size_t>(Field::Gop)] < 0) {
        const auto parsed = ParseWholeNumber(
            gop ? *gop : FieldDefaults()[static_cast<std::size_t>(Field::Gop)], kMinGop, kMaxGop);
        // A refused GOP fails every row; the general path words that.
        m_quick = parsed.ok();
        m_fixedGop = static_cast<std::int32_t>(parsed.value);
    }
}

std::string PlanRowReader::Read(std::string_view line, CapacityInputs& inputs) {
    if (m_quick && line.size() <= 64 && ReadQuickly(line, inputs)) {
        return {};
    }
    return ReadGenerally(line, inputs);
}

bool PlanRowReader::Remember(std::size_t f, std::string_view text, std::uint64_t key,
                             std::size_t set) {
    const auto parsed = KeywordValue(static_cast<Field>(f), text);
    if (!parsed) {
        return false;
    }
    // The newest text takes the first place of its set; the one there moves to the second.
    Memo& memo = m_memos[f];
    memo.key[set + 1] = memo.key[set];
    memo.value[set + 1] = memo.value[set];
    memo.key[set] = key;
    memo.value[set] = *parsed;
    return true;
}

// One bit for each comma of `line` (bit i for line[i]); `line` has at most 64 bytes and
// is followed by at least 8 readable bytes.
std::uint64_t CommaMask(std::string_view line) {
    std::uint64_t mask = 0;
    for (std::size_t i = 0; i < line.size(); i += 8) {
        // The comma flags sit at bit 7 of each byte; one multiplication gathers them.
        const std::uint64_t flags = CommaBits(Word(line.data() + i)) >> 7;
        mask |= ((flags * 0x0102040810204080ULL) >> 56) << i;
    }
    return line.size() == 64 ? mask : mask & ((1ULL << line.size()) - 1);
}

// Takes only rows of plain fields (keywords of up to 7 bytes, numbers of 1 to 8 digits,
// all in range) in up to 64 bytes; false sends the row to the general path. All commas
// are found first, so that the fields can be read independently of one another.
bool PlanRowReader::ReadQuickly(std::string_view line, CapacityInputs& inputs) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    std::uint64_t commas = CommaMask(line);
    std::array<std::int64_t, kFieldCount> value{};
    std::size_t start = 0;
    for (std::size_t c = 0; c < m_header.width; ++c) {
        const std::size_t end =
            commas != 0 ? static_cast<std::size_t>(std::countr_zero(commas)) : line.size();
        commas &= commas - 1;
        // Past the last comma every field ends at the end of the line, so a missing field
        // shows as one that ends before it starts.
        const std::size_t length = end - start;
        if (length - 1 > 7) {
            return false;  // empty, missing, or longer than 8 bytes
        }
        // The word may run past the field, into the padding too; shifts keep the field.
        const std::uint64_t bytes =
            Word(line.data() + start) << (64 - 8 * length) >> (64 - 8 * length);
        const std::size_t f = m_fieldOfColumn[c];
        if (f < kKeywordFields) {
            std::int32_t keyword = 0;
            if (!Keyword(f, std::string_view(line.data() + start, length), bytes, keyword)) {
                return false;
            }
            value[f] = keyword;
        } else if ((value[f] = Digits(bytes, length)) < 0) {
            return false;
        }
        start = end + 1;
    }
    if (start != line.size() + 1) {
        return false;  // more fields than columns
    }
    const auto at = [&value](Field f) { return value[static_cast<std::size_t>(f)]; };
    const std::int64_t gop = m_fixedGop ? *m_fixedGop : at(Field::Gop);
    const auto resolution = static_cast<std::int32_t>(at(Field::Resolution));
    if (at(Field::Cameras) < kMinCameras || at(Field::Cameras) > kMaxCameras ||
        at(Field::Fps) < 1 || at(Field::Fps) > m_maxFps[static_cast<std::size_t>(resolution)] ||
        at(Field::Days) > kMaxDays || gop < kMinGop || gop > kMaxGop) {
        return false;
    }
    inputs.encodeMode = static_cast<EncodeMode>(at(Field::Codec));
    inputs.videoStandard = static_cast<VideoStandard>(at(Field::Standard));
    inputs.resolution = resolution;
    inputs.quality = static_cast<std::int32_t>(at(Field::Quality));
    inputs.cameraCount = static_cast<std::int32_t>(at(Field::Cameras));
    inputs.frameRate = static_cast<std::int32_t>(at(Field::Fps));
    inputs.days = static_cast<std::int32_t>(at(Field::Days));
    inputs.gop = static_cast<std::int32_t>(gop);
    return true;
}

std::string PlanRowReader::ReadGenerally(std::string_view line, CapacityInputs& inputs) const {
    std::array<std::string_view, kFieldCount> cells;
    const std::size_t count = SplitFields(line, cells, kFieldCount);
    if (count != m_header.width) {
        return "the row has " + std::to_string(count) + " fields; the header names " +
               std::to_string(m_header.width);
    }
    FieldTexts texts;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const int c = m_header.column[f];
        texts[f] = c >= 0 ? cells[static_cast<std::size_t>(c)] : FieldDefaults()[f];
    }
    if (m_gop && m_header.column[static_cast<std::size_t>(Field::Gop)] < 0) {
        texts[static_cast<std::size_t>(Field::Gop)] = *m_gop;
    }
    if (const auto error = ReadFields(texts, inputs)) {
        return std::string(kFieldNames[static_cast<std::size_t>(error->field)]) + " " +
               error->problem;
    }
    return {};
}

}  // namespace ovalith::calc
