#include "settings/restart.h"

#include "platform/executable_path.h"
#include "platform/file_io.h"
#include "platform/process.h"

namespace ovalith {

RestartKind RestartProgram(const std::string& dir) {
    if (!dir.empty()) {
        const std::string script = dir + kRestartScriptName;
        if (fileio::KindOf(script) == fileio::PathKind::RegularFile)
            return platform::RunScript(script) ? RestartKind::Script : RestartKind::Failed;
    }
    const std::string exe = platform::ExecutablePath();
    if (exe.empty()) return RestartKind::Failed;
    return platform::StartDetached(exe) ? RestartKind::Executable : RestartKind::Failed;
}

}  // namespace ovalith
