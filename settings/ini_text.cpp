#include "settings/ini_text.h"

#include <algorithm>
#include <utility>

#include "core/ascii_case.h"

namespace ovalith::ini {
namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Offsets of key lines are kept in 32 bits (with 0 meaning an empty slot).
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFE;
constexpr std::size_t kChunkBytes = 64 * 1024;

std::size_t HashInto(std::size_t hash, std::string_view s) {
    for (const char c : s) {  // FNV-1a over the lower-cased bytes
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::size_t HashNames(std::string_view section, std::string_view key) {
    // The separator keeps ("ab", "c") apart from ("a", "bc"); the final mix
    // spreads every byte into the low bits that pick a slot.
    std::uint64_t h = HashInto(HashInto(1469598103934665603ULL, section) ^ 0xFF, key);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = LowerAscii(c);
    return lower;
}

std::string_view TrimLeft(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

// Offset of a view that points into text.
std::size_t OffsetIn(std::string_view text, std::string_view part) {
    return static_cast<std::size_t>(part.data() - text.data());
}

void ClassifyContent(std::string_view text, std::string_view content, IniLine& line) {
    const std::string_view trimmed = Trim(content);
    line.name = {};
    line.value = {};
    line.valueBegin = line.contentEnd;
    if (trimmed.empty()) {
        line.kind = LineKind::Blank;
    } else if (trimmed.front() == ';') {
        line.kind = LineKind::Comment;
    } else if (trimmed.front() == '[') {
        const std::string_view inner = trimmed.substr(1);
        line.kind = LineKind::Section;
        line.name = Trim(inner.substr(0, inner.find(']')));
    } else if (const std::size_t eq = trimmed.find('='); eq != std::string_view::npos) {
        const std::string_view rest = trimmed.substr(eq + 1);
        const std::string_view valueStart = TrimLeft(rest);
        line.kind = LineKind::Key;
        line.name = Trim(trimmed.substr(0, eq));
        line.value = valueStart;
        line.valueBegin =
            valueStart.empty() ? OffsetIn(text, rest) + rest.size() : OffsetIn(text, valueStart);
    } else {
        line.kind = LineKind::Other;
        line.name = trimmed;
    }
}

// A value that reads back unchanged: quoted when trimming or unquoting would alter it.
std::string WrittenValue(std::string_view value) {
    if (Trim(value) != value || Unquote(value) != value) {
        return "\"" + std::string(value) + "\"";
    }
    return std::string(value);
}

std::string_view LineEndingOf(std::string_view text, std::string_view fallback) {
    const std::size_t nl = text.find('\n');
    if (nl == std::string_view::npos) return fallback;
    return (nl > 0 && text[nl - 1] == '\r') ? std::string_view("\r\n") : std::string_view("\n");
}

bool HasAny(std::string_view text, std::string_view bytes) {
    return text.find_first_of(bytes) != std::string_view::npos;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

bool NamesEqual(std::string_view a, std::string_view b) { return SameIgnoringCase(a, b); }

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

IniLineReader::IniLineReader(std::string_view text)
    : m_text(text), m_pos(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

bool IniLineReader::Next(IniLine& line) {
    if (m_pos >= m_text.size()) return false;
    line.begin = m_pos;
    const std::size_t nl = m_text.find('\n', m_pos);
    if (nl == std::string_view::npos) {
        line.contentEnd = line.end = m_text.size();
    } else {
        line.end = nl + 1;
        line.contentEnd = (nl > m_pos && m_text[nl - 1] == '\r') ? nl - 1 : nl;
    }
    m_pos = line.end;
    ClassifyContent(m_text, m_text.substr(line.begin, line.contentEnd - line.begin), line);
    return true;
}

IniLine ClassifyLine(std::string_view content) {
    IniLine line;
    line.contentEnd = content.size();
    ClassifyContent(content, content, line);
    return line;
}

IniIndex::IniIndex(std::shared_ptr<const platform::ByteSource> source)
    : m_source(std::move(source)) {
    // Sized for lines of about 64 bytes, so a typical file needs no regrowth.
    std::size_t size = 16;
    while (size * 3 < m_source->Size() / 64 * 4 && size < (std::size_t{1} << 20)) size *= 2;
    m_slots.assign(size, 0);

    std::string carry;  // a line that runs on into the next chunk
    std::uint64_t carryStart = 0;
    std::vector<char> chunk(kChunkBytes);
    for (std::uint64_t pos = 0;;) {
        const std::size_t n = m_source->ReadAt(pos, chunk.data(), chunk.size());
        if (n == 0) break;
        const std::string_view bytes(chunk.data(), n);
        for (std::size_t i = 0;;) {
            const std::size_t nl = bytes.find('\n', i);
            const std::string_view piece =
                bytes.substr(i, nl == std::string_view::npos ? std::string_view::npos : nl - i);
            if (carry.empty() && nl != std::string_view::npos) {
                AddLine(pos + i, piece);
            } else {
                if (carry.empty()) carryStart = pos + i;
                // Only a line's first kMaxLineBytes count: memory stays bounded.
                if (carry.size() < kMaxLineBytes)
                    carry.append(piece.substr(0, kMaxLineBytes - carry.size()));
                if (nl != std::string_view::npos) {
                    AddLine(carryStart, carry);
                    carry.clear();
                }
            }
            if (nl == std::string_view::npos) break;
            i = nl + 1;
        }
        pos += n;
    }
    if (!carry.empty()) AddLine(carryStart, carry);
    FlushPending();
}

void IniIndex::AddLine(std::uint64_t offset, std::string_view content) {
    if (offset == 0 && content.starts_with(kByteOrderMark)) {
        offset = kByteOrderMark.size();
        content.remove_prefix(kByteOrderMark.size());
    }
    if (offset >= kMaxOffset) return;
    const IniLine line = ClassifyLine(content);
    if (line.kind == LineKind::Section) {
        const auto [it, first] = m_sectionIds.try_emplace(
            LowerCase(line.name), static_cast<std::uint32_t>(m_sectionNames.size()));
        m_current = first ? it->second : kIgnored;
        if (first) m_sectionNames.emplace_back(line.name);
        m_sectionStarts.push_back({offset, m_current});
    } else if (line.kind == LineKind::Key && m_current != kIgnored) {
        const std::uint64_t hash = HashNames(m_sectionNames[m_current], line.name) & 0xFFFFFFFF;
        m_pending[m_pendingCount++] = hash << 32 | (offset + 1);
        if (m_pendingCount == kPendingSlots) FlushPending();
    }
}

void IniIndex::FlushPending() {
    // Slots are scattered over a table larger than the caches: asking for all
    // of a batch's slots at once overlaps their memory latency.
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = 0; i < m_pendingCount; ++i) {
        __builtin_prefetch(&m_slots[static_cast<std::size_t>(m_pending[i] >> 32) & mask], 1);
    }
    for (std::size_t i = 0; i < m_pendingCount; ++i) Insert(m_pending[i]);
    m_pendingCount = 0;
}

void IniIndex::Insert(std::uint64_t slotValue) {
    if ((m_used + 1) * 4 > m_slots.size() * 3) {  // keep the table at most 3/4 full
        std::vector<std::uint64_t> old(m_slots.size() * 2, 0);
        old.swap(m_slots);
        m_used = 0;
        for (const std::uint64_t value : old) {
            if (value != 0) Insert(value);
        }
    }
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(slotValue >> 32) & mask;
    for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        // A later line of a key already held is dropped (the first line wins);
        // keeping it would let a file of repeated keys grow one long probe chain.
        if (m_slots[slot] >> 32 == slotValue >> 32 && SameKey(m_slots[slot], slotValue)) return;
    }
    m_slots[slot] = slotValue;
    ++m_used;
}

bool IniIndex::SameKey(std::uint64_t a, std::uint64_t b) const {
    const std::uint64_t offsetA = (a & 0xFFFFFFFF) - 1;
    const std::uint64_t offsetB = (b & 0xFFFFFFFF) - 1;
    const std::string lineA = ReadLine(offsetA);
    const std::string lineB = ReadLine(offsetB);
    return NamesEqual(ClassifyLine(lineA).name, ClassifyLine(lineB).name) &&
           NamesEqual(SectionAt(offsetA), SectionAt(offsetB));
}

std::string IniIndex::ReadLine(std::uint64_t offset) const {
    std::string line;
    char buffer[512];
    for (;;) {
        const std::size_t n = m_source->ReadAt(offset + line.size(), buffer, sizeof buffer);
        const std::string_view bytes(buffer, n);
        const std::size_t nl = bytes.find('\n');
        line.append(bytes.substr(0, nl));
        if (n == 0 || nl != std::string_view::npos) return line;
        if (line.size() >= kMaxLineBytes) {
            line.resize(kMaxLineBytes);
            return line;
        }
    }
}

std::string_view IniIndex::SectionAt(std::uint64_t offset) const {
    const auto after =
        std::upper_bound(m_sectionStarts.begin(), m_sectionStarts.end(), offset,
                         [](std::uint64_t o, const SectionStart& s) { return o < s.offset; });
    if (after == m_sectionStarts.begin() || std::prev(after)->section == kIgnored) return {};
    return m_sectionNames[std::prev(after)->section];
}

std::optional<std::string> IniIndex::Find(std::string_view section, std::string_view key) const {
    section = Trim(section);
    key = Trim(key);
    const std::uint64_t hash = HashNames(section, key) & 0xFFFFFFFF;
    // Every line of this hash, earliest first: the first line of a key wins.
    std::vector<std::uint64_t> offsets;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash) & mask; m_slots[slot] != 0;
         slot = (slot + 1) & mask) {
        if (m_slots[slot] >> 32 == hash) offsets.push_back((m_slots[slot] & 0xFFFFFFFF) - 1);
    }
    std::sort(offsets.begin(), offsets.end());
    for (const std::uint64_t offset : offsets) {
        const std::string text = ReadLine(offset);
        const IniLine line = ClassifyLine(text);
        if (line.kind == LineKind::Key && NamesEqual(line.name, key) &&
            NamesEqual(SectionAt(offset), section)) {
            return std::string(Unquote(line.value));
        }
    }
    return std::nullopt;
}

bool IsWritable(std::string_view section, std::string_view key, std::string_view value) {
    using namespace std::string_view_literals;
    const std::string_view k = Trim(key);
    if (HasAny(section, "\n\r\0]"sv) || HasAny(key, "\n\r\0="sv) || HasAny(value, "\n\r\0"sv)) {
        return false;
    }
    // Such a key line would read back as a comment or a section header.
    return k.empty() || (k.front() != ';' && k.front() != '[');
}

std::optional<std::string> EditIniText(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value,
                                       std::string_view newLine) {
    if (!IsWritable(section, key, value)) return std::nullopt;
    const std::string_view sec = Trim(section);
    const std::string keyLine = std::string(Trim(key)) + "=" + WrittenValue(value);
    const std::string_view eol = LineEndingOf(text, newLine);

    IniLineReader reader(text);
    IniLine line;
    std::optional<IniLine> last;  // header or last key line of the target section
    while (reader.Next(line)) {
        if (line.kind == LineKind::Section) {
            if (last) break;  // the target section ends here
            if (NamesEqual(line.name, sec)) last = line;
        } else if (last && line.kind == LineKind::Key && NamesEqual(line.name, Trim(key))) {
            return std::string(text.substr(0, line.valueBegin)) + WrittenValue(value) +
                   std::string(text.substr(line.contentEnd));
        } else if (last && (line.kind == LineKind::Key || line.kind == LineKind::Other)) {
            last = line;
        }
    }

    std::string out;
    if (last) {
        out.assign(text.substr(0, last->end));
        if (last->end == last->contentEnd) {  // the text ends without a line ending
            out.append(eol).append(keyLine);
        } else {
            out.append(keyLine).append(eol);
        }
        out.append(text.substr(last->end));
        return out;
    }
    out.assign(text);
    if (!out.empty() && out.back() != '\n') out.append(eol);
    out.append("[").append(sec).append("]").append(eol).append(keyLine).append(eol);
    return out;
}

}  // namespace ovalith::ini
