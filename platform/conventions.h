// The conventions of the system the program is built for, so that the layers
// above need no system switches of their own.
#pragma once

#include <string_view>

namespace ovalith::platform {

#ifdef _WIN32
/// The separator between a path's folders.
inline constexpr char kPathSeparator = '\\';
/// The line ending of text files written new.
inline constexpr std::string_view kNewLine = "\r\n";
/// Whether a file this process holds open cannot be replaced (by anyone).
inline constexpr bool kOpenFilesBlockReplacement = true;
/// The file name ending of a script the system's shell runs.
inline constexpr std::string_view kScriptExtension = ".bat";
#else
inline constexpr char kPathSeparator = '/';
inline constexpr std::string_view kNewLine = "\n";
inline constexpr bool kOpenFilesBlockReplacement = false;
inline constexpr std::string_view kScriptExtension = ".sh";
#endif

}  // namespace ovalith::platform
