#include "settings/language_switch.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "settings/profile.h"
#include "settings/settings_file.h"

namespace {

// Large enough for any stem the program or a hand edit would store.
constexpr std::size_t kRestoreBufferSize = 4096;

// A failed write leaves errno as set by the system call that failed. A file
// refused without a failing call (something other than a file at the path, a
// value the file cannot hold) leaves it 0, and the path itself tells why.
std::string Reason(const std::string& path, int savedErrno) {
    if (savedErrno != 0) return std::strerror(savedErrno);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "Not a regular file";
    return "The file could not be written";
}

std::string FailureText(const std::string& path, int savedErrno) {
    const std::string reason = Reason(path, savedErrno);
    return "The language choice could not be saved to \"" + path + "\": " + reason +
           ".\nThe language stays as it is.";
}

bool Write(std::string_view section, std::string_view key, std::string_view value,
           const std::string& path, int* savedErrno) {
    errno = 0;
    const bool ok = WriteProfileString(section, key, value, path);
    *savedErrno = errno;
    return ok;
}

}  // namespace

std::string_view LanguageStemFor(int index) { return index == 0 ? "English" : "SimpChinese"; }

bool StoreLanguageChoice(const std::string& dir, int index, std::string* error) {
    const std::string path = dir + kSettingsFileName;
    // Remember "Solution" so that a half-done switch can be undone: the two
    // keys belong together.
    const std::string marker(1, '\n');  // no stored value can hold a line break
    const std::string before =
        ReadProfileString(kThemesSection, kSolutionKey, marker, kRestoreBufferSize, path);
    int savedErrno = 0;
    if (!Write(kThemesSection, kSolutionKey, LanguageStemFor(index), path, &savedErrno)) {
        if (error != nullptr) *error = FailureText(path, savedErrno);
        return false;
    }
    if (Write(kLanguageSection, kLanguageKey, std::to_string(index), path, &savedErrno))
        return true;
    // An empty "Solution" reads as missing, so it stands in for a key that was absent.
    int ignored = 0;
    Write(kThemesSection, kSolutionKey, before == marker ? std::string() : before, path, &ignored);
    if (error != nullptr) *error = FailureText(path, savedErrno);
    return false;
}
