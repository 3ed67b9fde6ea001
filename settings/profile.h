// Profile files in INI form: read a text, read an integer, write a text.
//
// Reads never fail: a missing or unreadable file, section or key yields the
// default. Any bytes at all are accepted; see settings/ini_text.h for how a
// text is split into sections, keys and values. Files of 64 KiB and more are
// indexed once and kept (keyed by path, device, inode, size and nanosecond
// modification and change times; on Windows size, modification and creation
// times), so many lookups in a large language file cost one read; smaller
// files are read afresh on every call. Paths are UTF-8 on every platform.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace ovalith::ini {

class IniIndex;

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
/// missing and leaving every other byte of the file as it was. The file is
/// replaced atomically under a writers' lock shared by all processes. True
/// when the file now holds the value; false (file untouched) when it cannot be
/// written, or when a name or value holds a line break or NUL, a section name
/// a ']', or a key name a '=' or a leading ';' or '['.
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path);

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
