// Storing the user's language choice in the settings file.
#pragma once

#include <string>
#include <string_view>

/// The language-file stem stored for a language-list index: "English" for 0,
/// "SimpChinese" for any other index (no selection, -1, included).
std::string_view LanguageStemFor(int index);

/// Writes "themes"/"Solution" (LanguageStemFor(index)) and then
/// "Language"/"language" (index in decimal) to dir + "Config.ini", creating
/// what is missing and keeping everything else in the file. True when both
/// are stored. Otherwise the file keeps its earlier values (a stored
/// "Solution" is put back) and `error` names the file and the reason.
bool StoreLanguageChoice(const std::string& dir, int index, std::string* error);
