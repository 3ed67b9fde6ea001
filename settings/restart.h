// Starting the program again after a language switch.
#pragma once

#include <string>

namespace ovalith {

/// File name of the restart script that lies beside the executable.
#ifdef _WIN32
inline constexpr char kRestartScriptName[] = "StartApp.bat";
#else
inline constexpr char kRestartScriptName[] = "StartApp.sh";
#endif

/// How RestartProgram went about it.
enum class RestartKind {
    Script,      ///< the restart script in dir ran to its end
    Executable,  ///< the script is absent; the running executable was started again
    Failed,      ///< nothing could be started
};

/// Starts the program again. Only dir (the program directory, with its
/// trailing separator) is searched for the restart script, never the current
/// directory. The script is run by the system's shell (platform::RunScript)
/// and waited for. When the script is absent, the running executable is
/// started again, detached and not waited for. An empty dir runs no script.
RestartKind RestartProgram(const std::string& dir);

}  // namespace ovalith
