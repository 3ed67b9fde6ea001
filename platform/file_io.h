// The few file-system operations the program needs: what a path names,
// reading a regular file whole with an identity stamp, and a writers' lock per
// directory (replacing a file is in platform/file_replacement.h). Paths are UTF-8 on
// every system. Implemented in file_io_posix.cpp and file_io_win32.cpp.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/byte_source.h"

namespace ovalith::platform {

/// Identity and state of a file: equal stamps mean the contents were not replaced.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  ///< modification time, nanoseconds
    std::int64_t changedNs = 0;   ///< status change time (creation time on Windows), ns
    unsigned mode = 0;            ///< permission bits
    unsigned owner = 0;
    unsigned group = 0;

    /// True when both stamps name the same, unchanged file.
    bool SameContentsAs(const FileStamp& other) const;
};

/// A regular file opened for reading; anything else (missing, directory, pipe,
/// device, unreadable) counts as not open.
class ReadOnlyFile : public ByteSource {
public:
    /// Opens path without blocking on pipes and keeps it open until destruction.
    explicit ReadOnlyFile(const std::string& path);
    ~ReadOnlyFile() override;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    /// Whether a regular file is open.
    bool IsOpen() const {
#ifdef _WIN32
        return m_file != nullptr;
#else
        return m_fd >= 0;
#endif
    }
    /// Whether nothing at all exists at the path.
    bool IsMissing() const { return m_missing; }
    /// The stamp taken when the file was opened.
    const FileStamp& Stamp() const { return m_stamp; }
    /// Reads the whole file into bytes; false on a read error.
    bool ReadAll(std::string& bytes);
    /// Reads from the open file at offset; 0 at the end or on an error.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const override;
    /// The size recorded in the stamp.
    std::uint64_t Size() const override { return m_stamp.size; }

private:
#ifdef _WIN32
    void* m_file = nullptr;  ///< the file's handle
#else
    int m_fd = -1;
#endif
    bool m_missing = false;
    FileStamp m_stamp;
};

/// An exclusive advisory lock that serialises profile writers within one
/// directory across processes; released on destruction.
class DirectoryLock {
public:
    /// Blocks until the lock on dir is held, or fails when dir cannot be opened.
    explicit DirectoryLock(const std::string& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    /// Whether the lock is held.
    bool Held() const { return m_held; }

private:
#ifdef _WIN32
    void* m_mutex = nullptr;  ///< the named mutex standing for the directory
#else
    int m_fd = -1;
#endif
    bool m_held = false;
};

/// What a path names, symbolic links followed.
enum class PathKind {
    Missing,      ///< nothing, or nothing this process may look at
    RegularFile,  ///< a file of bytes
    Directory,    ///< a folder
    Other,        ///< a device, pipe, socket or the like
};

/// What is at path now.
PathKind KindOf(const std::string& path);

/// Whether this process may create files in the existing folder dir.
bool MayCreateIn(const std::string& dir);

/// Creates the folder path and every missing folder above it; true when it
/// exists as a folder afterwards.
bool CreateFolders(const std::string& path);

/// The directory part of path ("." when it has none), without a trailing '/'.
std::string DirectoryOf(const std::string& path);

/// path with symbolic links resolved when it names an existing link; else path.
std::string FollowLink(const std::string& path);

/// Whether this process may write the existing file at path.
bool MayWrite(const std::string& path);

/// std::fopen(path, "rb") for a UTF-8 path on every system; null (errno set) on failure.
std::FILE* OpenForReading(const std::string& path);

}  // namespace ovalith::platform
