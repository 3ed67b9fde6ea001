#include "settings/profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/file_io.h"
#include "platform/file_replacement.h"
#include "settings/ini_text.h"

namespace ovalith::ini {
namespace {

using fileio::FileStamp;

// Below this size a fresh read costs microseconds, and reading afresh cannot
// be fooled by a same-size rewrite within one timestamp tick.
constexpr std::uint64_t kCacheMinBytes = 64 * 1024;
constexpr std::size_t kCacheEntries = 4;

#ifdef _WIN32
constexpr std::string_view kNewLine = "\r\n";
// A file open here cannot be replaced by anyone, this program included, so
// no index keeps one open: every file is read whole and closed.
constexpr bool kIndexReadsThroughFile = false;
#else
constexpr std::string_view kNewLine = "\n";
constexpr bool kIndexReadsThroughFile = true;
#endif

struct CacheEntry {
    std::string path;
    FileStamp stamp;
    std::shared_ptr<const IniIndex> index;
};

std::mutex g_cacheMutex;
std::vector<CacheEntry> g_cache;  // most recently used last

std::shared_ptr<const IniIndex> CachedIndex(const std::string& path, const FileStamp& stamp) {
    const std::lock_guard lock(g_cacheMutex);
    const auto it = std::find_if(g_cache.begin(), g_cache.end(), [&](const CacheEntry& e) {
        return e.path == path && e.stamp.SameContentsAs(stamp);
    });
    if (it == g_cache.end()) return nullptr;
    std::rotate(it, it + 1, g_cache.end());
    return g_cache.back().index;
}

void RememberIndex(const std::string& path, const FileStamp& stamp,
                   std::shared_ptr<const IniIndex> index) {
    const std::lock_guard lock(g_cacheMutex);
    std::erase_if(g_cache, [&](const CacheEntry& e) { return e.path == path; });
    if (g_cache.size() >= kCacheEntries) g_cache.erase(g_cache.begin());
    g_cache.push_back({path, stamp, std::move(index)});
}

void ForgetIndex(const std::string& path) {
    const std::lock_guard lock(g_cacheMutex);
    std::erase_if(g_cache, [&](const CacheEntry& e) { return e.path == path; });
}

// The index of the file at path, or null when it cannot be read.
std::shared_ptr<const IniIndex> LoadIndex(const std::string& path) {
    auto file = std::make_shared<fileio::ReadOnlyFile>(path);
    if (!file->IsOpen()) return nullptr;
    const FileStamp stamp = file->Stamp();
    const bool cacheable = stamp.size >= kCacheMinBytes;
    if (cacheable) {
        if (auto index = CachedIndex(path, stamp)) return index;
    }
    std::shared_ptr<const IniIndex> index;
    if (cacheable && kIndexReadsThroughFile) {
        // A large file is read through the open file, so the index keeps
        // seeing this very file even when another is renamed over its path.
        index = std::make_shared<const IniIndex>(std::move(file));
    } else {
        // Held whole: the index answers from the bytes read now, however the
        // file changes later.
        std::string bytes;
        if (!file->ReadAll(bytes)) return nullptr;
        index = std::make_shared<const IniIndex>(
            std::make_shared<const StringSource>(std::move(bytes)));
    }
    if (cacheable) RememberIndex(path, stamp, index);
    return index;
}

// A C caller's buffer ends at the first NUL, so a value never reaches past one.
std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }

int ParseLeadingInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        magnitude = std::min<std::int64_t>(magnitude * 10 + (c - '0'),
                                           static_cast<std::int64_t>(INT_MAX) + 1);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

std::string ReadProfileString(std::string_view section, std::string_view key, std::string_view def,
                              std::size_t bufferSize, const std::string& path) {
    if (bufferSize == 0) return {};
    return ProfileSnapshot(path).ReadString(section, key, def, bufferSize);
}

int ReadProfileInt(std::string_view section, std::string_view key, int def,
                   const std::string& path) {
    return ProfileSnapshot(path).ReadInt(section, key, def);
}

ProfileSnapshot::ProfileSnapshot(const std::string& path)
    : m_path(path), m_index(LoadIndex(path)) {}

ProfileSnapshot::~ProfileSnapshot() = default;

std::string ProfileSnapshot::ReadString(std::string_view section, std::string_view key,
                                        std::string_view def, std::size_t bufferSize) const {
    if (bufferSize == 0) return {};
    std::optional<std::string> value;
    if (m_index) value = m_index->Find(section, key);
    const std::string_view text = value ? std::string_view(*value) : def;
    return std::string(UpToNul(text).substr(0, bufferSize - 1));
}

int ProfileSnapshot::ReadInt(std::string_view section, std::string_view key, int def) const {
    if (!m_index) return def;
    const auto value = m_index->Find(section, key);
    if (!value || UpToNul(*value).empty()) return def;
    return ParseLeadingInt(UpToNul(*value));
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        const std::string& path) {
    if (path.empty() || !IsWritable(section, key, value)) return false;
    // Write through a symbolic link instead of replacing the link by a file.
    const std::string target = fileio::FollowLink(path);
    const fileio::DirectoryLock lock(fileio::DirectoryOf(target));
    if (!lock.Held()) return false;

    // Read afresh under the lock: another writer may have changed the file.
    std::string before;
    std::optional<FileStamp> stamp;  // of the file read; none when there was none
    {
        fileio::ReadOnlyFile file(target);
        if (file.IsOpen()) {
            if (!file.ReadAll(before) || !fileio::MayWrite(target)) return false;
            stamp = file.Stamp();
        } else if (!file.IsMissing()) {
            return false;  // something is there that cannot be read as a file: keep it
        }
    }  // closed: Windows may refuse to replace a file this process holds open
    const auto after = EditIniText(before, section, key, value, kNewLine);
    if (!after) return false;
    if (stamp && *after == before) return true;
    // Cached indexes of a large file hold it open too.
    ForgetIndex(path);
    ForgetIndex(target);
    return fileio::ReplaceContents(target, *after);
}

void FlushProfileCache() {
    const std::lock_guard lock(g_cacheMutex);
    g_cache.clear();
}

}  // namespace ovalith::ini
