// The directory of the running executable: the program folder, which holds
// the language files and the restart script, and the settings file when the
// user may write there (settings/settings.h).
#pragma once

#include <string>
#include <string_view>

namespace ovalith {

/// The executable's drive and directory with a trailing separator; empty until
/// the first GetModuleDir call, then unchanged for the life of the process.
/// Only GetModuleDir changes it.
extern const std::string& ModuleDir;

/// ModuleDir, computed on the first call from the platform (on Linux the
/// symlink-resolved /proc/self/exe, ending in '/'); later calls return the same
/// text without asking the platform again. Empty only when the platform cannot
/// name the executable, so that file names then resolve in the current directory.
std::string GetModuleDir();

/// The drive and directory of path joined, with separator appended unless it
/// already ends in it: the drive is the first two bytes when the second is ':'
/// after an ASCII letter; the directory runs up to and including the last '\\'
/// or '/'. "D:\\Tools\\Ovalith.exe" gives "D:\\Tools\\" and "/opt/o/bin" with '/'
/// gives "/opt/o/".
std::string ModuleDirOf(std::string_view path, char separator);

}  // namespace ovalith
