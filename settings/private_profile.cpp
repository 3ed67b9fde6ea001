#include "settings/private_profile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/conventions.h"
#include "platform/file_io.h"
#include "platform/file_replacement.h"
#include "settings/ini_text.h"
#include "settings/text_encoding.h"

namespace ovalith::ini {
namespace {

using platform::FileStamp;

// Below this size a fresh read costs microseconds, and reading afresh cannot
// be fooled by a same-size rewrite within one timestamp tick.
constexpr std::uint64_t kCacheMinBytes = 64 * 1024;
constexpr std::size_t kCacheEntries = 4;

// Where a file open here cannot be replaced by anyone, this program included,
// no index keeps one open: every file is read and closed.
constexpr bool kIndexReadsThroughFile = !platform::kOpenFilesBlockReplacement;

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

// Up to limit bytes from the start of file; nothing on a read error.
std::optional<std::string> ReadPrefix(const platform::ReadOnlyFile& file, std::uint64_t limit) {
    std::string bytes(static_cast<std::size_t>(std::min(file.Size(), limit)), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::size_t n = file.ReadAt(done, bytes.data() + done, bytes.size() - done);
        if (n == 0) return std::nullopt;
        done += n;
    }
    return bytes;
}

// The text of a whole profile file as UTF-8, and the encoding it came in.
struct FileText {
    std::string text;
    TextEncoding encoding = TextEncoding::Utf8;
};

FileText DecodeFile(std::string bytes) {
    const TextEncoding encoding = DetectEncoding(bytes);
    if (encoding == TextEncoding::Utf8) return {std::move(bytes), encoding};
    return {Utf16ToUtf8(bytes, encoding), encoding};
}

// The index of the file at path, or null when it cannot be read.
std::shared_ptr<const IniIndex> LoadIndex(const std::string& path) {
    auto file = std::make_shared<platform::ReadOnlyFile>(path);
    if (!file->IsOpen()) return nullptr;
    const FileStamp stamp = file->Stamp();
    const bool cacheable = stamp.size >= kCacheMinBytes;
    if (cacheable) {
        if (auto index = CachedIndex(path, stamp)) return index;
    }
    char mark[2] = {};
    const bool utf16 = file->ReadAt(0, mark, 2) == 2 &&
                       DetectEncoding(std::string_view(mark, 2)) != TextEncoding::Utf8;
    std::shared_ptr<const IniIndex> index;
    if (cacheable && kIndexReadsThroughFile && !utf16) {
        // A large file is read through the open file, so the index keeps
        // seeing this very file even when another is renamed over its path.
        index = std::make_shared<const IniIndex>(std::move(file));
    } else {
        // Held whole: the index answers from the bytes read now, however the
        // file changes later.
        auto bytes = ReadPrefix(*file, kMaxHeldBytes);
        if (!bytes) return nullptr;
        index = std::make_shared<const IniIndex>(
            std::make_shared<const platform::StringSource>(DecodeFile(std::move(*bytes)).text));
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
    const ProfileEntry entry{section, key, value};
    return WriteProfileStrings({&entry, 1}, path);
}

bool WriteProfileStrings(std::span<const ProfileEntry> entries, const std::string& path,
                         std::string* error) {
    std::string ignored;
    std::string& why = error != nullptr ? *error : ignored;
    why.clear();
    if (path.empty()) {
        why = "is not a file name";
        return false;
    }
    for (const ProfileEntry& e : entries) {
        if (!IsWritable(e.section, e.key, e.value)) {
            why = "cannot hold that name or value (a line break, NUL, ']' or '=')";
            return false;
        }
    }
    // Write through a symbolic link instead of replacing the link by a file.
    const std::string target = platform::FollowLink(path);
    switch (platform::KindOf(target)) {
        case platform::PathKind::Directory:
            why = "is a folder";
            return false;
        case platform::PathKind::Other:
            why = "is not a regular file";
            return false;
        default:
            break;
    }
    const platform::DirectoryLock lock(platform::DirectoryOf(target));
    if (!lock.Held()) {
        why = platform::KindOf(platform::DirectoryOf(target)) == platform::PathKind::Missing
                  ? "is in a folder that does not exist"
                  : "is in a folder that cannot be opened";
        return false;
    }

    // Read afresh under the lock, once for every entry: another writer may
    // have changed the file.
    FileText before;
    bool existed = false;
    {
        platform::ReadOnlyFile file(target);
        if (file.IsOpen()) {
            std::string bytes;
            if (!file.ReadAll(bytes)) {
                why = "could not be read";
                return false;
            }
            if (!platform::MayWrite(target)) {
                why = "is read-only";
                return false;
            }
            before = DecodeFile(std::move(bytes));
            existed = true;
        } else if (!file.IsMissing()) {
            // Something is there that cannot be read as a file: keep it.
            why = platform::KindOf(target) == platform::PathKind::RegularFile
                      ? "could not be read"
                      : "is not a regular file";
            return false;
        }
    }  // closed: Windows may refuse to replace a file this process holds open
    std::string after = before.text;
    for (const ProfileEntry& e : entries) {
        auto edited = EditIniText(after, e.section, e.key, e.value, platform::kNewLine);
        if (!edited) return false;
        after = std::move(*edited);
    }
    if (existed && after == before.text) return true;
    // Cached indexes of a large file hold it open too.
    ForgetIndex(path);
    ForgetIndex(target);
    if (before.encoding != TextEncoding::Utf8) after = Utf8ToUtf16(after, before.encoding);
    return platform::ReplaceContents(target, after, {}, &why);
}

void FlushProfileCache() {
    const std::lock_guard lock(g_cacheMutex);
    g_cache.clear();
}

}  // namespace ovalith::ini
