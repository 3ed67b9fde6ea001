#include "planning/plan_file/plan_row.h"

#include <bit>
#include <cstring>
#include <utility>

#include "core/selection_rules.h"
#include "planning/group/group_columns.h"
#include "planning/text/byte_scan.h"
#include "planning/text/csv_cell.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

// The keyword columns (codec, standard, resolution, quality) come first; the quick paths
// index their memos by field.
constexpr std::size_t kKeywordFields = [] {
    std::size_t n = 0;
    while (n < kFieldCount && kGroupColumns[n].kind == ColumnKind::Keyword) {
        ++n;
    }
    return n;
}();
static_assert([] {
    for (std::size_t f = kKeywordFields; f < kFieldCount; ++f) {
        if (kGroupColumns[f].kind == ColumnKind::Keyword) {
            return false;
        }
    }
    return true;
}());

// Bits of the fields whose columns satisfy `pick`.
template <typename Pick>
constexpr std::uint32_t FieldBits(Pick pick) {
    std::uint32_t bits = 0;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        bits |= pick(kGroupColumns[f]) ? 1U << f : 0U;
    }
    return bits;
}

// Sets every field with a value slot from `value`, each through its own column's store
// (unrolled, so the calls are direct); a measured bitrate only when there is one.
template <std::size_t... F>
void StoreAll(CameraGroup& group, const std::array<std::int64_t, kFieldCount>& value,
              std::index_sequence<F...>) {
    const auto one = [&]<std::size_t I>(std::integral_constant<std::size_t, I>) {
        if constexpr (kGroupColumns[I].kind != ColumnKind::Label) {
            if (I != static_cast<std::size_t>(Field::Kbps) || group.measured) {
                kGroupColumns[I].store(group, value[I]);
            }
        }
    };
    (one(std::integral_constant<std::size_t, F>{}), ...);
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
    if (const auto v = ColumnOf(field).parseKeyword(text); v.ok()) {
        return v.value;
    }
    return std::nullopt;
}

}  // namespace

PlanRowReader::PlanRowReader(const PlanHeader& header, std::optional<std::string_view> gop)
    : m_header(header),
      m_gop(gop),
      m_splitter(header.separator),
      m_separatorPattern(Repeated(header.separator)) {
    for (std::int32_t row = 0; row < kResolutionRows; ++row) {
        m_maxFps[static_cast<std::size_t>(row)] = MaxFrameRateFor(row);
    }
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (header.column[f] >= 0) {
            m_fieldOfColumn[static_cast<std::size_t>(header.column[f])] = f;
        }
    }
    if (header.column[static_cast<std::size_t>(Field::Gop)] < 0) {
        const GroupColumn& column = ColumnOf(Field::Gop);
        const auto parsed =
            ParseWholeNumber(gop ? *gop : FieldDefaults()[static_cast<std::size_t>(Field::Gop)],
                             column.low, column.high);
        // A refused GOP fails every row; the general path words that.
        m_quick = parsed.ok();
        m_fixedGop = static_cast<std::int32_t>(parsed.value);
    }
    m_tableGiven = true;
    for (const GroupColumn& column : kGroupColumns) {
        m_tableGiven = m_tableGiven && (column.presence != Presence::UnlessMeasured ||
                                        header.column[static_cast<std::size_t>(column.field)] >= 0);
    }
    // The quick path knows the table fields only, and rows of inputs alone.
    for (std::size_t f = kTableFieldCount; f < kFieldCount; ++f) {
        m_quick = m_quick && header.column[f] < 0;
    }
    m_quick = m_quick && header.inputs == header.width;
}

std::string_view PlanRowReader::InputPart(std::string_view line) const {
    if (m_header.inputs == m_header.width) {
        return line;
    }
    // The separator before the first figure cell, outside quotes.
    std::size_t cells = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (!quoted && line[i] == m_header.separator && ++cells == m_header.inputs) {
            return line.substr(0, i);
        }
    }
    return line;
}

std::string PlanRowReader::Read(std::string_view line, CameraGroup& group) {
    m_kind = RowKind::Group;
    if (m_quick && line.size() <= 64 && ReadQuickly(line, group.table)) {
        return {};
    }
    return ReadGenerally(line, group);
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

namespace {

// One bit for each byte of `line` equal to the byte of `pattern` (bit i for line[i]), and
// in `quotes` the same for '"'; `line` has at most 64 bytes and is followed by at least 8
// readable bytes.
std::uint64_t SeparatorMask(std::string_view line, std::uint64_t pattern, std::uint64_t& quotes) {
    std::uint64_t mask = 0;
    quotes = 0;
    for (std::size_t i = 0; i < line.size(); i += 8) {
        // The flags sit at bit 7 of each byte; one multiplication gathers them.
        const std::uint64_t word = Word(line.data() + i);
        const std::uint64_t flags = ByteBits(word, pattern) >> 7;
        mask |= ((flags * 0x0102040810204080ULL) >> 56) << i;
        const std::uint64_t quoteFlags = ByteBits(word, Repeated('"')) >> 7;
        quotes |= ((quoteFlags * 0x0102040810204080ULL) >> 56) << i;
    }
    const std::uint64_t inLine = line.size() == 64 ? ~0ULL : (1ULL << line.size()) - 1;
    quotes &= inLine;
    return mask & inLine;
}

}  // namespace

// Takes only rows of plain fields (keywords of up to 7 bytes, numbers of 1 to 8 digits,
// all in range) in up to 64 bytes; false sends the row to the general path. All commas
// are found first, so that the fields can be read independently of one another.
bool PlanRowReader::ReadQuickly(std::string_view line, CapacityInputs& inputs) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    std::uint64_t quotes = 0;
    std::uint64_t commas = SeparatorMask(line, m_separatorPattern, quotes);
    if (quotes != 0) {
        return false;  // quoted cells take the general path
    }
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
    // Keywords are in range once read; digits are never negative.
    constexpr const GroupColumn& kCameras = ColumnOf(Field::Cameras);
    constexpr const GroupColumn& kFps = ColumnOf(Field::Fps);
    constexpr const GroupColumn& kDays = ColumnOf(Field::Days);
    constexpr const GroupColumn& kGop = ColumnOf(Field::Gop);
    if (at(Field::Cameras) < kCameras.low || at(Field::Cameras) > kCameras.high ||
        at(Field::Fps) < kFps.low ||
        at(Field::Fps) > m_maxFps[static_cast<std::size_t>(resolution)] ||
        at(Field::Days) < kDays.low || at(Field::Days) > kDays.high || gop < kGop.low ||
        gop > kGop.high) {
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

namespace {

// A decimal with up to two places ("12", "12.5", "0.25") in hundredths, from 1 to 6 bytes
// with the point given; -1 for anything else, which the general readers then word.
std::int64_t QuickHundredths(std::string_view cell, char point) {
    std::int64_t whole = 0;
    std::size_t i = 0;
    for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i) {
        whole = whole * 10 + (cell[i] - '0');
    }
    if (i == 0 || i > 4) {
        return -1;
    }
    if (i == cell.size()) {
        return whole * 100;
    }
    const std::size_t places = cell.size() - i - 1;
    if (cell[i] != point || places < 1 || places > 2) {
        return -1;
    }
    const char tens = cell[i + 1];
    const char ones = places == 2 ? cell[i + 2] : '0';
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') {
        return -1;
    }
    return whole * 100 + (tens - '0') * 10 + (ones - '0');
}

// True for a label of printable ASCII without blanks at its ends nor an apostrophe first
// (which may guard a formula-like name): what ReadGroup takes unchanged.
bool PlainName(std::string_view cell) {
    for (char c : cell) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
    }
    return cell.empty() || (cell.front() != ' ' && cell.front() != '\'' && cell.back() != ' ');
}

}  // namespace

// The value of one non-empty cell of field `f` in the plain forms ReadCellsQuickly takes;
// false sends the row to the general readers.
bool PlanRowReader::CellValue(std::size_t f, std::string_view cell, std::int64_t& value) {
    if (kGroupColumns[f].kind == ColumnKind::Hundredths) {
        value = QuickHundredths(cell, m_header.separator == ';' ? ',' : '.');
        return value >= 0;
    }
    if (cell.size() > 8) {
        return false;
    }
    // The cell lies in a line followed by padding; shifts keep its own bytes only.
    const std::uint64_t bytes =
        Word(cell.data()) << (64 - 8 * cell.size()) >> (64 - 8 * cell.size());
    if (f < kKeywordFields) {
        std::int32_t keyword = 0;
        if (cell.size() > 7 || !Keyword(f, cell, bytes, keyword)) {
            return false;
        }
        value = keyword;
        return true;
    }
    value = Digits(bytes, cell.size());
    return value >= 0;
}

// ReadGroup's result for rows of plain cells, without its general readers; false sends the
// row to them (also for every refusal, which they word).
bool PlanRowReader::ReadCellsQuickly(const std::array<std::string_view, kMaxPlanColumns>& cells,
                                     CameraGroup& group) {
    if constexpr (std::endian::native != std::endian::little) {
        return false;
    }
    // Each field's default; no measured bitrate until a cell gives one.
    static constexpr std::array<std::int64_t, kFieldCount> kDefaults = [] {
        std::array<std::int64_t, kFieldCount> v{};
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            v[f] = kGroupColumns[f].hasDefault ? kGroupColumns[f].fallback : -1;
        }
        return v;
    }();
    std::array<std::int64_t, kFieldCount> value = kDefaults;
    if (m_fixedGop) {
        value[static_cast<std::size_t>(Field::Gop)] = *m_fixedGop;
    }
    std::uint32_t empty = 0;
    for (std::size_t c = 0; c < m_header.inputs; ++c) {
        const std::size_t f = m_fieldOfColumn[c];
        const std::string_view cell = cells[c];
        if (kGroupColumns[f].kind == ColumnKind::Label) {
            if (!PlainName(cell)) {
                return false;
            }
            group.name = cell;
        } else if (cell.empty()) {
            empty |= 1U << f;
        } else if (!CellValue(f, cell, value[f])) {
            return false;
        }
    }
    const auto at = [&value](Field f) { return value[static_cast<std::size_t>(f)]; };
    group.measured = at(Field::Kbps) >= 0;
    // Without a measured bitrate the table columns give it: the plan must have them all.
    if (!group.measured && !m_tableGiven) {
        return false;
    }
    // Empty table cells only beside a measured bitrate (or where the column is optional),
    // and never in a column every row fills.
    constexpr std::uint32_t kTable = FieldBits(
        [](const GroupColumn& c) { return c.table() && c.presence != Presence::Optional; });
    constexpr std::uint32_t kRequired =
        FieldBits([](const GroupColumn& c) { return c.presence == Presence::Always; });
    if ((empty & kRequired) != 0 || (!group.measured && (empty & kTable) != 0)) {
        return false;
    }
    // Every number within its column's range (keywords are once read), the frame rate also
    // within its resolution's; an absent measured bitrate is not checked.
    const auto resolution = static_cast<std::size_t>(at(Field::Resolution));
    if (at(Field::Fps) > m_maxFps[resolution]) {
        return false;
    }
    for (std::size_t f = kKeywordFields; f < kFieldCount; ++f) {
        const GroupColumn& column = kGroupColumns[f];
        if (column.kind != ColumnKind::Label &&
            (f != static_cast<std::size_t>(Field::Kbps) || group.measured) &&
            (value[f] < column.low || value[f] > column.high)) {
            return false;
        }
    }
    StoreAll(group, value, std::make_index_sequence<kFieldCount>{});
    if (!group.measured) {
        group.kbps = 0;
    }
    return true;
}

std::string PlanRowReader::ReadGenerally(std::string_view line, CameraGroup& group) {
    std::array<std::string_view, kMaxPlanColumns>& cells = m_cells;
    std::string problem;
    const std::size_t count = m_splitter.Split(line, cells, problem);
    if (!problem.empty()) {
        return problem;
    }
    // ovalith-calc's own rows: no group has such first cells, as cameras and days are in
    // every group.
    const std::string_view first = TrimBlanks(cells[0]);
    if (first == "site" && count >= 3 && count <= cells.size()) {
        m_kind = RowKind::Site;
        m_siteCount = count;
        return {};
    }
    if (first == "total" && count == m_header.width) {
        bool inputs = false;
        for (std::size_t c = 1; c < m_header.inputs; ++c) {
            inputs = inputs || !TrimBlanks(cells[c]).empty();
        }
        if (!inputs) {
            m_kind = RowKind::Total;
            return {};
        }
    }
    if (count != m_header.width) {
        return "the row has " + std::to_string(count) + " fields; the header names " +
               std::to_string(m_header.width);
    }
    if (!m_splitter.quoted() && ReadCellsQuickly(cells, group)) {
        return {};
    }
    const int kbps = m_header.column[static_cast<std::size_t>(Field::Kbps)];
    if (!m_tableGiven && kbps >= 0 && TrimBlanks(cells[static_cast<std::size_t>(kbps)]).empty()) {
        return "kbps is empty, and the plan has not all of " +
               ColumnNames(ColumnSet::Table, ", ", " and ") +
               " to give the bitrate instead; fill in kbps";
    }
    FieldTexts texts;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const int c = m_header.column[f];
        texts[f] = c >= 0 ? cells[static_cast<std::size_t>(c)] : FieldDefaults()[f];
    }
    if (m_gop && m_header.column[static_cast<std::size_t>(Field::Gop)] < 0) {
        texts[static_cast<std::size_t>(Field::Gop)] = *m_gop;
    }
    // A name that looks like a formula is written with an apostrophe before it (csv_cell.h).
    std::string_view& name = texts[static_cast<std::size_t>(Field::Name)];
    if (const std::string_view trimmed = TrimBlanks(name); UnguardedText(trimmed) != trimmed) {
        name = UnguardedText(trimmed);
    }
    // In a ';' plan a ',' is the decimal point spreadsheets write there.
    if (const auto error = ReadGroup(texts, group, DecimalComma(m_header.separator))) {
        return std::string(ColumnName(error->field)) + " " + error->problem;
    }
    return {};
}

}  // namespace ovalith::planning
