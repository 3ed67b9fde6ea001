// Replacing a file whole: the one way every file the programs write (the
// settings file, reports) reaches the disk, and the file identity checks that
// keep a write off the input it reads or the file standard output goes to.
//
// The new contents go to a temporary file in the target's folder and are put
// in place by one rename, so the target holds either its old contents or all
// of the new ones. On Linux the temporary is anonymous (it has no name until
// the moment before the rename), so even a killed process leaves nothing; where
// the file system cannot make one, a named temporary is used and removed on
// SIGINT and SIGTERM. On Windows a temporary being written is removed when a
// console control event (Ctrl-C, Ctrl-Break, the console closed) ends the
// process, and stale temporaries of this naming, left by processes that were
// killed before this one began, are removed from the folder.
// Paths are UTF-8 on every system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ovalith::platform {

/// How a replacement treats the file it replaces.
struct ReplaceOptions {
    /// Refuse an existing file this process may not write (a read-only report)
    /// instead of replacing it.
    bool refuseReadOnly = false;
};

/// A replacement of the file at a path, written in pieces and put in place
/// whole by Commit. Only a regular file, a symbolic link to one (the file it
/// names is replaced) or a new name in an existing folder is ever replaced;
/// the mode, owner and group of a replaced file are kept. Destroyed without a
/// successful Commit, it leaves the target untouched and nothing behind.
class FileReplacement {
public:
    /// Checks path and opens the temporary; see Error when that fails.
    explicit FileReplacement(const std::string& path, ReplaceOptions options = {});
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    /// Whether the replacement is open for writing (not failed, not committed).
    bool IsOpen() const;
    /// Appends bytes to the new contents; false (and Error set) on a failure.
    bool Write(std::string_view bytes);
    /// Flushes the new contents to disk and puts them in place of the target;
    /// false (target untouched, nothing left behind) on a failure.
    bool Commit();
    /// Why the last step failed, as a predicate of the path in quotes: "is a
    /// folder", "is not a regular file", "is read-only", "is in a folder that
    /// does not exist", "could not be written: <system's reason>". Empty while
    /// nothing failed.
    const std::string& Error() const;

    struct State;  ///< the system's side, defined by each implementation

private:
    std::unique_ptr<State> m_state;
};

/// Replaces the file at path by bytes through a FileReplacement; on failure
/// the file is untouched and *error (when given) holds FileReplacement::Error.
bool ReplaceContents(const std::string& path, std::string_view bytes, ReplaceOptions options = {},
                     std::string* error = nullptr);

/// Which file a path or an open stream is: device and inode on POSIX
/// systems, volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

/// The identity of what path names (links followed); nothing when it does not exist.
std::optional<FileIdentity> IdentityOf(const std::string& path);

/// The identity of the file stream is open on; nothing for a stream without one.
std::optional<FileIdentity> IdentityOf(std::FILE* stream);

/// Whether path names the very file stream writes to or reads from.
bool IsSameFile(const std::string& path, std::FILE* stream);

/// Whether both paths name one existing file, by identity rather than by name.
bool IsSameFile(const std::string& a, const std::string& b);

/// For tests: makes replacements on Linux use a named temporary as they do on
/// file systems without anonymous ones; no effect elsewhere.
void UseNamedTemporariesForTesting(bool named);

/// For tests: does on Windows what a console control event does before the
/// process ends by it (the temporaries being written are marked to go when the
/// process ends); nothing elsewhere, where signals are tested as they come.
void RunConsoleControlForTesting();

}  // namespace ovalith::platform
