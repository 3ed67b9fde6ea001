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
//    ignored), and within it the first line of a key wins;
//  - only a line's first kMaxLineBytes bytes are read (the rest of a longer
//    line is ignored), so a file without line breaks costs bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/byte_source.h"

namespace ovalith::ini {

/// Bytes of a line that are read; a longer line is cut there.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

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
    std::string_view m_text;
    std::size_t m_pos;
};

/// Compares two names byte for byte, ignoring ASCII case.
bool NamesEqual(std::string_view a, std::string_view b);

/// Removes one pair of matching enclosing quotes from an already trimmed value.
std::string_view Unquote(std::string_view value);

/// Removes the blanks (space, tab, CR, FF, VT) at both ends.
std::string_view Trim(std::string_view text);

/// Splits one line (without its line ending) into kind, name and value; the
/// views point into content and offsets are left at 0.
IniLine ClassifyLine(std::string_view content);

/// A lookup table over one INI text, built in one streaming pass. It keeps only
/// the offsets of key lines and reads a line again when it is looked up, so a
/// large file costs neither a copy in memory nor a pass per lookup. Keys on
/// lines starting at 4 GiB or later are not indexed.
class IniIndex {
public:
    /// Indexes every section and key of source by the rules above.
    explicit IniIndex(std::shared_ptr<const platform::ByteSource> source);
    IniIndex(const IniIndex&) = delete;
    IniIndex& operator=(const IniIndex&) = delete;

    /// The unquoted value of key in section, or nothing when either is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

private:
    struct SectionStart {
        std::uint64_t offset;   // where the header line starts
        std::uint32_t section;  // number in m_sectionNames, or kIgnored for a repeat
    };
    static constexpr std::uint32_t kIgnored = 0xFFFFFFFF;

    void AddLine(std::uint64_t offset, std::string_view content);
    void Insert(std::uint64_t slotValue);
    void FlushPending();
    bool SameKey(std::uint64_t a, std::uint64_t b) const;
    std::string ReadLine(std::uint64_t offset) const;
    std::string_view SectionAt(std::uint64_t offset) const;

    std::shared_ptr<const platform::ByteSource> m_source;
    std::vector<std::string> m_sectionNames;  // first sections of each name, in file order
    std::vector<SectionStart> m_sectionStarts;
    std::unordered_map<std::string, std::uint32_t> m_sectionIds;  // by lower-case name
    std::uint32_t m_current = kIgnored;  // section of the lines being indexed
    // Open addressing: (32-bit name hash << 32) | (key line offset + 1), 0 when empty.
    std::vector<std::uint64_t> m_slots;
    std::size_t m_used = 0;
    static constexpr std::size_t kPendingSlots = 32;
    std::uint64_t m_pending[kPendingSlots] = {};  // key lines waiting to be inserted
    std::size_t m_pendingCount = 0;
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
