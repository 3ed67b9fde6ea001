// Standard-library fallback for platforms without the POSIX calls (the
// Windows build). Replacement is still a temporary file renamed over the
// original; there is no cross-process writers' lock here yet, and stamps carry
// only size and modification time.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "settings/file_io.h"

namespace ovalith::fileio {
namespace fs = std::filesystem;

bool FileStamp::SameContentsAs(const FileStamp& other) const {
    return size == other.size && modifiedNs == other.modifiedNs;
}

ReadOnlyFile::ReadOnlyFile(const std::string& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    m_bMissing = status.type() == fs::file_type::not_found;
    if (error || !fs::is_regular_file(status)) return;
    m_stamp.size = fs::file_size(path, error);
    m_stamp.modifiedNs =
        static_cast<std::int64_t>(fs::last_write_time(path, error).time_since_epoch().count());
    m_path = path;
    m_nFd = 0;
}

ReadOnlyFile::~ReadOnlyFile() = default;

bool ReadOnlyFile::ReadAll(std::string& bytes) {
    bytes.clear();
    if (m_nFd < 0) return false;
    std::ifstream in(m_path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) const {
    if (m_nFd < 0) return 0;
    std::ifstream in(m_path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(buffer, static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount());
}

DirectoryLock::DirectoryLock(const std::string& dir) {
    std::error_code error;
    m_bHeld = fs::is_directory(dir, error);
}

DirectoryLock::~DirectoryLock() = default;

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return ".";
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string FollowLink(const std::string& path) { return path; }

bool MayWrite(const std::string& path) {
    std::error_code error;
    const auto perms = fs::status(path, error).permissions();
    return !error && (perms & fs::perms::owner_write) != fs::perms::none;
}

bool ReplaceContents(const std::string& path, const std::string& bytes, const FileStamp*) {
    const std::string tempPath = path + ".tmp";
    {
        std::ofstream out(tempPath, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(tempPath, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(tempPath, path, error);
    if (!error) return true;
    fs::remove(tempPath, error);
    return false;
}

}  // namespace ovalith::fileio
