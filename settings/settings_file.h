// Names in the settings file "Config.ini" beside the executable.
#pragma once

/// File name of the settings file inside ModuleDir.
inline constexpr char kSettingsFileName[] = "Config.ini";
/// Section and key holding the stem of the active language file's name.
inline constexpr char kThemesSection[] = "themes";
inline constexpr char kSolutionKey[] = "Solution";
/// Section and key holding the index of the language list entry shown selected.
inline constexpr char kLanguageSection[] = "Language";
inline constexpr char kLanguageKey[] = "language";
