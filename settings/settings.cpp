#include "settings/settings.h"

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/user_dirs.h"
#include "settings/profile.h"

namespace ovalith {
namespace {

constexpr char kFileName[] = "Config.ini";
#ifdef _WIN32
constexpr char kUserFolder[] = "\\Ovalith\\";
#else
constexpr char kUserFolder[] = "/ovalith/";
#endif
constexpr char kThemesSection[] = "themes";
constexpr char kSolutionKey[] = "Solution";
constexpr char kLanguageSection[] = "Language";
constexpr char kLanguageKey[] = "language";

// A stem keeps at most 63 bytes, as read into 64.
constexpr std::size_t kStemBufferSize = 64;
// Large enough for any stem the program or a hand edit would store, so that
// a half-done switch puts back exactly what was there.
constexpr std::size_t kRestoreBufferSize = 4096;

// A failed write leaves errno as set by the system call that failed. A file
// refused without a failing call (something other than a file at the path, a
// value the file cannot hold) leaves it 0, and the path itself tells why.
std::string Reason(const std::string& path, int savedErrno) {
    if (savedErrno != 0) return std::strerror(savedErrno);
    switch (fileio::KindOf(path)) {
        case fileio::PathKind::Directory:
            return std::strerror(EISDIR);
        case fileio::PathKind::Other:
            return "Not a regular file";
        default:
            return "The file could not be written";
    }
}

std::string FailureText(const std::string& path, int savedErrno) {
    return "The language choice could not be saved to \"" + path +
           "\": " + Reason(path, savedErrno) + ".\nThe language stays as it is.";
}

bool Write(std::string_view section, std::string_view key, std::string_view value,
           const std::string& path, int* savedErrno) {
    errno = 0;
    const bool ok = ini::WriteProfileString(section, key, value, path);
    *savedErrno = errno;
    return ok;
}

}  // namespace

std::string_view LanguageStemFor(int index) {
    return index == 0 ? kLanguages[0].stem : kLanguages[1].stem;
}

SettingsFile::SettingsFile(const std::string& folder)
    : m_folder(folder), m_path(folder + kFileName) {}

SettingsFile SettingsFile::ForProgramIn(const std::string& programDir) {
    if (fileio::MayCreateIn(programDir)) return SettingsFile(programDir);
    const std::string home = platform::UserSettingsHome();
    if (home.empty()) return SettingsFile(programDir);
    SettingsFile user(home + kUserFolder);
    user.m_createFolder = true;
    return user;
}

std::string SettingsFile::LanguageStem() const {
    std::string stem =
        ini::ReadProfileString(kThemesSection, kSolutionKey, "", kStemBufferSize, m_path);
    return stem.empty() ? std::string(kLanguages[0].stem) : stem;
}

int SettingsFile::LanguageIndex() const {
    return ini::ReadProfileInt(kLanguageSection, kLanguageKey, 0, m_path);
}

bool SettingsFile::StoreLanguage(int index, std::string* error) const {
    // Remember "Solution" so that a half-done switch can be undone: the two
    // keys belong together.
    const std::string marker(1, '\n');  // no stored value can hold a line break
    const std::string before =
        ini::ReadProfileString(kThemesSection, kSolutionKey, marker, kRestoreBufferSize, m_path);
    int savedErrno = 0;
    errno = 0;
    if (m_createFolder && !fileio::CreateFolders(m_folder)) {
        if (error != nullptr) *error = FailureText(m_path, errno);
        return false;
    }
    if (!Write(kThemesSection, kSolutionKey, LanguageStemFor(index), m_path, &savedErrno)) {
        if (error != nullptr) *error = FailureText(m_path, savedErrno);
        return false;
    }
    if (Write(kLanguageSection, kLanguageKey, std::to_string(index), m_path, &savedErrno))
        return true;
    // An empty "Solution" reads as missing, so it stands in for a key that was absent.
    int ignored = 0;
    Write(kThemesSection, kSolutionKey, before == marker ? std::string() : before, m_path,
          &ignored);
    if (error != nullptr) *error = FailureText(m_path, savedErrno);
    return false;
}

}  // namespace ovalith
