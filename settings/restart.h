// Starting the program again after a language switch.
#pragma once

#include <string>

#include "platform/conventions.h"

namespace ovalith {

/// File name of the restart script that lies beside the executable.
inline const std::string kRestartScriptName = "StartApp" + std::string(platform::kScriptExtension);

/// How RestartProgram went about it.
enum class RestartKind {
    Script,      ///< the restart script in dir ran to its end and succeeded
    Executable,  ///< the script is absent; the running executable was started again
    Failed,      ///< nothing could be started
};

/// Starts the program again. Only dir (the program directory, with its
/// trailing separator) is searched for the restart script, never the current
/// directory. The script is run by the system's shell (platform::RunScript)
/// and waited for; it fails when it ends with a status other than 0 (the
/// shipped scripts do when the program beside them is missing). When the
/// script is absent, the running executable is started again, detached and
/// not waited for. An empty dir runs no script. *tried (when given) is set to
/// the path of what was started or could not be started; empty when the
/// executable's own path is unknown.
RestartKind RestartProgram(const std::string& dir, std::string* tried = nullptr);

}  // namespace ovalith
