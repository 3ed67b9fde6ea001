#include "settings/ini_text.h"

#include <utility>

namespace ovalith::ini {
namespace {

constexpr std::string_view kBlanks = " \t\r\f\v";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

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

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

IniLineReader::IniLineReader(std::string_view text)
    : m_strText(text), m_nPos(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0) {}

bool IniLineReader::Next(IniLine& line) {
    if (m_nPos >= m_strText.size()) return false;
    line.begin = m_nPos;
    const std::size_t nl = m_strText.find('\n', m_nPos);
    if (nl == std::string_view::npos) {
        line.contentEnd = line.end = m_strText.size();
    } else {
        line.end = nl + 1;
        line.contentEnd = (nl > m_nPos && m_strText[nl - 1] == '\r') ? nl - 1 : nl;
    }
    m_nPos = line.end;
    ClassifyContent(m_strText, m_strText.substr(line.begin, line.contentEnd - line.begin), line);
    return true;
}

std::size_t IniIndex::CaseInsensitiveHash::operator()(std::string_view s) const {
    std::size_t hash = 1469598103934665603ULL;  // FNV-1a over the lower-cased bytes
    for (const char c : s) {
        hash ^= static_cast<unsigned char>(LowerAscii(c));
        hash *= 1099511628211ULL;
    }
    return hash;
}

IniIndex::IniIndex(std::string text) : m_strText(std::move(text)) {
    IniLineReader reader(m_strText);
    IniLine line;
    KeyMap* current = nullptr;
    while (reader.Next(line)) {
        if (line.kind == LineKind::Section) {
            // A repeated section name is ignored: the first section of a name wins.
            auto [it, inserted] = m_sections.try_emplace(line.name);
            current = inserted ? &it->second : nullptr;
        } else if (line.kind == LineKind::Key && current != nullptr) {
            current->try_emplace(line.name, Unquote(line.value));
        }
    }
}

std::optional<std::string_view> IniIndex::Find(std::string_view section,
                                               std::string_view key) const {
    const auto sec = m_sections.find(Trim(section));
    if (sec == m_sections.end()) return std::nullopt;
    const auto entry = sec->second.find(Trim(key));
    if (entry == sec->second.end()) return std::nullopt;
    return entry->second;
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
