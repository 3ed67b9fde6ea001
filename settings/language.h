// Language file resolution and text-key lookup.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ovalith {

/// Full path of the active language file; empty until InitLanguageFile runs,
/// and left empty when the settings name no usable file (every lookup then
/// falls back). Only InitLanguageFile changes it.
extern const std::string& g_strLangFile;

/// The longest text taken from a language file is one byte less: every window, report and
/// output of the program shows the same texts.
inline constexpr std::size_t kLanguageTextBuffer = 300;

/// True when `name` is the stem of a language file: letters, digits, '_' and '-' only
/// ("SimpChinese"), so that it names a file directly inside the program's folder and
/// nothing else.
bool IsLanguageStem(std::string_view name);

/// Sets g_strLangFile to dir + stem + ".lang", where the stem is the
/// language stem of the settings file of the program in dir
/// (SettingsFile::ForProgramIn). A stem that is not IsLanguageStem (one
/// holding '/', '\\', ':' or ".." could name a file outside dir) leaves
/// g_strLangFile empty instead.
void InitLanguageFile(const std::string& dir);

/// The texts of the language file at `path` by key, from section "String" (each cut to
/// kLanguageTextBuffer - 1 bytes; empty where the file gives none), all from one reading
/// of the file made now.
std::function<std::string(std::string_view key)> LanguageFileTexts(const std::string& path);

/// While one lives, Translate reads the active language file as it was when
/// the outermost batch began, so a window's texts come from one consistent
/// reading of the file and cost one read. Batches nest; one thread only.
class TranslationBatch {
public:
    TranslationBatch();
    ~TranslationBatch();
    TranslationBatch(const TranslationBatch&) = delete;
    TranslationBatch& operator=(const TranslationBatch&) = delete;

private:
    bool m_outermost = false;
};

/// The display text of key from section "String" of the active language file
/// (cut as LanguageFileTexts cuts it); when there is none, or it is empty, the part of key
/// after its first '.', or key itself when it holds no '.'.
std::string Translate(std::string_view key);

}  // namespace ovalith
