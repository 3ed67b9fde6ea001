// Profile files in INI form: read a text, read an integer, write a text.
//
// Reads never fail: a missing or unreadable file, section or key yields the
// default. Any bytes at all are accepted; see settings/ini_text.h for how a
// text is split into sections, keys and values. A file starting with a UTF-16
// byte-order mark (either byte order) is read as UTF-16 and written back so;
// see settings/text_encoding.h. Memory stays bounded whatever the file: a
// line is read up to its first kMaxLineBytes (the rest of a longer line is
// ignored, and no value that long is ever asked for), and of a file that must
// be held in memory (UTF-16 files, and every file on Windows, where an open
// file cannot be replaced) only the first kMaxHeldBytes are read. Files of 64 KiB and more are
// indexed once and kept (keyed by path, device, inode, size and nanosecond
// modification and change times; on Windows size, modification and creation
// times), so many lookups in a large language file cost one read; smaller
// files are read afresh on every call. Paths are UTF-8 on every platform.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ovalith::ini {

class IniIndex;

/// Bytes of a profile file held in memory that are read; the rest is ignored.
inline constexpr std::size_t kMaxHeldBytes = std::size_t{64} << 20;

/// The value of key in section of the file at path, or def when the file,
/// section or key is missing; at most bufferSize - 1 bytes, ending before any
/// NUL byte (bufferSize 0 gives an empty text).
std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t bufferSize, const std::string& path);

/// The leading decimal integer of key's value ("+" or "-" allowed, blanks
/// before it skipped, digits read up to the first other byte, clamped to the
/// int range; a value without digits gives 0), or def when the file, section
/// or key is missing or the value is empty.
int ReadProfileInt(std::string_view section, std::string_view key, int def,
                   const std::string& path);

/// Sets key in section to value, creating the file, section and key where
/// missing and leaving every other byte of the file as it was (a UTF-16 file
/// stays UTF-16 in its byte order). The file is
/// replaced atomically under a writers' lock shared by all processes. True
/// when the file now holds the value; false (file untouched) when it cannot be
/// written, or when a name or value holds a line break or NUL, a section name
/// a ']', or a key name a '=' or a leading ';' or '['.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path);

/// One key to set and its value.
struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

/// Sets every entry as WriteProfileString does, all in one replacement of the
/// file: afterwards the file holds either all the new values or none of them.
/// On failure *error (when given) says why, as a predicate of the quoted
/// path: "is not a regular file", "is a folder", "is read-only", "cannot hold
/// a line break in a value", "could not be written: <system's reason>".
bool WriteProfileStrings(std::span<const ProfileEntry> entries, const std::string& path,
                         std::string* error = nullptr);

/// Forgets every indexed file, so the next read goes to the disk again.
void FlushProfileCache();

/// One reading of a profile file, for a batch of lookups that must agree with
/// each other and should cost one read: every read gives what the file held
/// when the snapshot was taken, with the same rules and results as
/// ReadProfileString and ReadProfileInt. A missing or unreadable file reads as
/// empty. On POSIX systems a file of 64 KiB or more is read through its open
/// descriptor instead of being copied, so it stays the same file when another
/// is renamed over its path, but a rewrite of its bytes in place shows.
class ProfileSnapshot {
public:
    /// Reads the file at path now.
    explicit ProfileSnapshot(const std::string& path);
    ~ProfileSnapshot();
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;

    /// The path the snapshot was taken of.
    const std::string& Path() const { return m_path; }
    /// As ReadProfileString on the file as it was.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def,
                           std::size_t bufferSize) const;
    /// As ReadProfileInt on the file as it was.
    int ReadInt(std::string_view section, std::string_view key, int def) const;

private:
    std::string m_path;
    std::shared_ptr<const IniIndex> m_index;  // null: nothing readable
};

}  // namespace ovalith::ini
