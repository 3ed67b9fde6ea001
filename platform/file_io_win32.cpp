// Windows side of the profile files' file-system calls. Paths arrive as
// UTF-8 bytes and reach Windows as UTF-16, so a program folder named in any
// script works on a Windows of any locale. A file is opened once and read
// through that one handle, so its stamp and its bytes come from the same file
// even when another program renames a new file over it meanwhile.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/file_io.h"
#include "platform/utf16.h"

namespace ovalith::platform {
namespace {

// Every handle here lets others read, write, delete and rename the file, as
// a profile file must stay replaceable while it is being read.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::int64_t Nanoseconds(const FILETIME& t) {
    ULARGE_INTEGER ticks{};
    ticks.LowPart = t.dwLowDateTime;
    ticks.HighPart = t.dwHighDateTime;
    return static_cast<std::int64_t>(ticks.QuadPart) * 100;  // 100-ns ticks
}

// A name for the writers' lock of one directory, the same in every process:
// named objects cannot hold '\\', so the folder's full, case-folded path is hashed.
std::wstring LockName(const std::string& dir) {
    const std::wstring wide = platform::Widen(dir);
    std::wstring full(MAX_PATH, L'\0');
    DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n >= full.size()) {
        full.resize(n);
        n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    full.resize(n < full.size() ? n : 0);
    if (full.empty()) full = wide;
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (const wchar_t c : full) {
        const wchar_t folded = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towupper(c));
        hash = (hash ^ static_cast<std::uint16_t>(folded)) * 1099511628211ULL;
    }
    wchar_t name[64];
    wsprintfW(name, L"Local\\OvalithProfileWriters-%08lx%08lx",
              static_cast<unsigned long>(hash >> 32),
              static_cast<unsigned long>(hash & 0xFFFFFFFFU));
    return name;
}

}  // namespace

bool FileStamp::SameContentsAs(const FileStamp& other) const {
    return size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    const HANDLE h = CreateFileW(platform::Widen(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        m_missing =
            !path.empty() && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
        return;
    }
    // Only a file on disk: not a pipe, a console or a device.
    LARGE_INTEGER size{};
    FILETIME created{}, accessed{}, written{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size) ||
        !GetFileTime(h, &created, &accessed, &written)) {
        CloseHandle(h);
        return;
    }
    m_file = h;
    m_stamp.size = static_cast<std::uint64_t>(size.QuadPart);
    m_stamp.modifiedNs = Nanoseconds(written);
    // A file renamed over this one brings its own creation time.
    m_stamp.changedNs = Nanoseconds(created);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_file != nullptr) CloseHandle(m_file);
}

bool ReadOnlyFile::ReadAll(std::string& bytes) {
    bytes.clear();
    if (m_file == nullptr) return false;
    bytes.reserve(static_cast<std::size_t>(m_stamp.size));
    char chunk[65536];
    for (std::uint64_t offset = 0;;) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD n = 0;
        if (!ReadFile(m_file, chunk, sizeof chunk, &n, &at))
            return GetLastError() == ERROR_HANDLE_EOF;
        if (n == 0) return true;
        bytes.append(chunk, n);
        offset += n;
    }
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
    if (m_file == nullptr || offset > static_cast<std::uint64_t>(INT64_MAX)) return 0;
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1U << 30));
    if (!ReadFile(m_file, buffer, wanted, &n, &at)) return 0;
    return n;
}

DirectoryLock::DirectoryLock(const std::string& dir) {
    const DWORD attributes = GetFileAttributesW(platform::Widen(dir).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return;
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, LockName(dir).c_str());
    if (mutex == nullptr) return;
    // An abandoned lock was held by a writer that died: the file it wrote is
    // whole either way, since replacement is a single rename.
    const DWORD wait = WaitForSingleObject(mutex, INFINITE);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        CloseHandle(mutex);
        return;
    }
    m_mutex = mutex;
    m_held = true;
}

DirectoryLock::~DirectoryLock() {
    if (m_mutex == nullptr) return;
    ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
}

PathKind KindOf(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(platform::Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? PathKind::Directory
                                                        : PathKind::RegularFile;
}

bool MayCreateIn(const std::string& dir) {
    if (KindOf(dir) != PathKind::Directory) return false;
    // Asking is the only reliable test: the folder's read-only attribute means
    // nothing, and its access rules depend on the user and the group policy.
    // The file disappears when its handle closes.
    std::string probe = dir;
    if (probe.back() != '\\' && probe.back() != '/') probe.push_back('\\');
    probe += "ovalith-" + std::to_string(GetCurrentProcessId()) + ".tmp";
    const HANDLE h =
        CreateFileW(platform::Widen(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool CreateFolders(const std::string& path) {
    // Each folder on the way, outermost first; "C:" and "\\server\share"
    // exist or not whatever this does.
    for (std::size_t sep = path.find_first_of("\\/", 1);;
         sep = path.find_first_of("\\/", sep + 1)) {
        const std::string folder = path.substr(0, sep);
        if (!folder.empty() && folder.back() != ':') {
            CreateDirectoryW(platform::Widen(folder).c_str(), nullptr);
        }
        if (sep == std::string::npos) break;
    }
    return KindOf(path) == PathKind::Directory;
}

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    // "C:\" and "\" keep their separator: without it they name something else.
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string FollowLink(const std::string& path) { return path; }

bool MayWrite(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(platform::Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

std::FILE* OpenForReading(const std::string& path) {
    return _wfopen(platform::Widen(path).c_str(), L"rb");
}

}  // namespace ovalith::platform
