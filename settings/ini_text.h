// Pure INI text handling shared by profile reads and writes: one line scanner,
// a lookup index, and the edit that rewrites a single key.
//
// Rules (the ones users of hand-edited INI files expect):
//  - a UTF-8 byte-order mark at the very start is skipped;
//  - lines end at LF; a CR before the LF belongs to the line ending;
//  - space, tab, CR, FF and VT around names and values are ignored;
//  - a line whose first non-blank byte is ';' is a comment;
//  - "[name]" starts a section (text after the first ']' is ignored; a missing
//    ']' takes the rest of the line as the name);
//  - "key=value" splits at the first '='; keys may hold inner spaces, '.', '/';
//  - a value enclosed in one pair of matching quotes (" or ') loses them;
//  - section and key names match without regard to ASCII case;
//  - the first section of a name wins (later sections of the same name are
//    ignored), and within it the first line of a key wins.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ovalith::ini {

/// What a line of an INI text holds.
enum class LineKind { Blank, Comment, Section, Key, Other };

/// One line of an INI text; offsets index the whole text.
struct IniLine {
    LineKind kind = LineKind::Blank;
    std::string_view name;       ///< section or key name, trimmed
    std::string_view value;      ///< key value, trimmed, quotes kept
    std::size_t begin = 0;       ///< first byte of the line
    std::size_t contentEnd = 0;  ///< end of the line without its line ending
    std::size_t end = 0;         ///< one past the line ending (or the text's end)
    std::size_t valueBegin = 0;  ///< where the value starts (after '=' and blanks)
};

/// Walks the lines of a text, skipping a leading UTF-8 byte-order mark.
class IniLineReader {
public:
    /// Starts at the first line of text; text must outlive the reader.
    explicit IniLineReader(std::string_view text);
    /// Fills line with the next line and returns true, or returns false at the end.
    bool Next(IniLine& line);

private:
    std::string_view m_strText;
    std::size_t m_nPos;
};

/// Compares two names byte for byte, ignoring ASCII case.
bool NamesEqual(std::string_view a, std::string_view b);

/// Removes one pair of matching enclosing quotes from an already trimmed value.
std::string_view Unquote(std::string_view value);

/// Removes the blanks (space, tab, CR, FF, VT) at both ends.
std::string_view Trim(std::string_view text);

/// A read-only lookup table over one INI text; built once, then O(1) per lookup.
class IniIndex {
public:
    /// Takes the text and indexes every section and key by the rules above.
    explicit IniIndex(std::string text);
    IniIndex(const IniIndex&) = delete;
    IniIndex& operator=(const IniIndex&) = delete;

    /// The unquoted value of key in section, or nothing when either is missing.
    std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
    /// Size in bytes of the indexed text.
    std::size_t TextSize() const { return m_strText.size(); }

private:
    struct CaseInsensitiveHash {
        std::size_t operator()(std::string_view s) const;
    };
    struct CaseInsensitiveEqual {
        bool operator()(std::string_view a, std::string_view b) const { return NamesEqual(a, b); }
    };
    using KeyMap = std::unordered_map<std::string_view, std::string_view, CaseInsensitiveHash,
                                      CaseInsensitiveEqual>;

    std::string m_strText;
    std::unordered_map<std::string_view, KeyMap, CaseInsensitiveHash, CaseInsensitiveEqual>
        m_sections;
};

/// Whether section, key and value can be written so that a read gives them back.
bool IsWritable(std::string_view section, std::string_view key, std::string_view value);

/// The text with key in section set to value: only that key's line changes, or
/// the key is added at the end of its section, or the section at the end of the
/// text; new lines use the text's own line ending (newLine when it has none).
/// Nothing when IsWritable refuses the names or the value.
std::optional<std::string> EditIniText(std::string_view text, std::string_view section,
                                       std::string_view key, std::string_view value,
                                       std::string_view newLine);

}  // namespace ovalith::ini
