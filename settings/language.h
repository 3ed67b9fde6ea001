// Language file resolution and text-key lookup.
#pragma once

#include <string>
#include <string_view>

namespace ovalith {

/// Full path of the active language file; empty until InitLanguageFile runs,
/// and left empty when the settings name no usable file (every lookup then
/// falls back). Only InitLanguageFile changes it.
extern const std::string& g_strLangFile;

/// Sets g_strLangFile to dir + stem + ".lang", where the stem is the
/// language stem of the settings file of the program in dir
/// (SettingsFile::ForProgramIn). A stem
/// holding '/', '\\', ':' or ".." would name a file outside dir, so it leaves
/// g_strLangFile empty instead.
void InitLanguageFile(const std::string& dir);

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
/// (its first 299 bytes); when there is none, or it is empty, the part of key
/// after its first '.', or key itself when it holds no '.'.
std::string Translate(std::string_view key);

}  // namespace ovalith
