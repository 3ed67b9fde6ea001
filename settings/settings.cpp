#include "settings/settings.h"

#include "platform/conventions.h"
#include "platform/file_io.h"
#include "platform/user_dirs.h"
#include "settings/private_profile.h"

namespace ovalith {
namespace {

constexpr char kFileName[] = "Config.ini";
constexpr char kProgramName[] = "Ovalith";
constexpr char kThemesSection[] = "themes";
constexpr char kSolutionKey[] = "Solution";
constexpr char kLanguageSection[] = "Language";
constexpr char kLanguageKey[] = "language";

// A stem keeps at most 63 bytes, as read into 64.
constexpr std::size_t kStemBufferSize = 64;

std::string FailureText(const std::string& path, const std::string& why) {
    return "The language choice could not be saved: \"" + path + "\" " + why +
           ".\nThe language stays as it is.";
}

}  // namespace

std::string_view LanguageStemFor(int index) {
    return index == 0 ? kLanguages[0].stem : kLanguages[1].stem;
}

SettingsFile::SettingsFile(const std::string& folder)
    : m_folder(folder), m_path(folder + kFileName) {}

SettingsFile SettingsFile::ForProgramIn(const std::string& programDir) {
    if (platform::MayCreateIn(programDir)) return SettingsFile(programDir);
    const std::string home = platform::UserSettingsHome();
    if (home.empty()) return SettingsFile(programDir);
    const std::string separator(1, platform::kPathSeparator);
    SettingsFile user(home + separator + platform::SettingsFolderName(kProgramName) + separator);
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
    if (m_createFolder && !platform::CreateFolders(m_folder)) {
        if (error != nullptr)
            *error = FailureText(m_path, "is in a folder that could not be created");
        return false;
    }
    // The two keys belong together, so both go in one replacement of the file.
    const std::string number = std::to_string(index);
    const ini::ProfileEntry entries[] = {
        {kThemesSection, kSolutionKey, LanguageStemFor(index)},
        {kLanguageSection, kLanguageKey, number},
    };
    std::string why;
    if (ini::WriteProfileStrings(entries, m_path, &why)) return true;
    if (error != nullptr) *error = FailureText(m_path, why);
    return false;
}

}  // namespace ovalith
