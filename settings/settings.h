// The program's settings file, "Config.ini": where it is, what it holds, and
// the language table that ties the language list to the language files.
#pragma once

#include <string>
#include <string_view>

namespace ovalith {

/// One entry of the language list: the key of its display text and the stem
/// of the language file it selects.
struct LanguageEntry {
    std::string_view textKey;
    std::string_view stem;
};

/// The language list's entries, in list order.
inline constexpr LanguageEntry kLanguages[] = {
    {"English", "English"},
    {"SimpleChinese", "SimpChinese"},
};

/// The language-file stem stored for a language-list index: "English" for 0,
/// "SimpChinese" for any other index (no selection, -1, included).
std::string_view LanguageStemFor(int index);

/// The settings file "Config.ini" of the program in one folder. Every read
/// and write goes to the file; nothing is kept in memory.
class SettingsFile {
public:
    /// The settings file inside folder, which ends in its separator.
    explicit SettingsFile(const std::string& folder);

    /// The settings file of the program whose files are in programDir (ending
    /// in its separator): inside programDir when this process may create files
    /// there; otherwise inside the user's own settings folder (Linux:
    /// $XDG_CONFIG_HOME/ovalith, else ~/.config/ovalith; Windows:
    /// %APPDATA%\Ovalith), which StoreLanguage creates when missing. Inside
    /// programDir too when the user has no settings folder.
    static SettingsFile ForProgramIn(const std::string& programDir);

    /// The file's full path.
    const std::string& Path() const { return m_path; }

    /// The stem of the active language file ("themes"/"Solution", its first
    /// 63 bytes); "English" when the file, key or value is missing or empty.
    std::string LanguageStem() const;

    /// The index of the language list's entry shown selected
    /// ("Language"/"language"); 0 when missing.
    int LanguageIndex() const;

    /// Writes "themes"/"Solution" (LanguageStemFor(index)) and
    /// "Language"/"language" (index in decimal) in one replacement of the
    /// file, creating what is missing and keeping everything else in it. True
    /// when both are stored; otherwise the file is as it was and `error` names
    /// the file and the reason.
    bool StoreLanguage(int index, std::string* error) const;

private:
    std::string m_folder;
    std::string m_path;
    bool m_createFolder = false;  // the user's folder, made on the first store
};

}  // namespace ovalith
