#include "settings/restart.h"

#include "platform/child_process.h"
#include "platform/executable_path.h"
#include "platform/file_io.h"

namespace ovalith {

RestartKind RestartProgram(const std::string& dir, std::string* tried) {
    std::string ignored;
    std::string& path = tried != nullptr ? *tried : ignored;
    if (!dir.empty()) {
        path = dir + kRestartScriptName;
        if (platform::KindOf(path) == platform::PathKind::RegularFile)
            return platform::RunScript(path) ? RestartKind::Script : RestartKind::Failed;
    }
    path = platform::ExecutablePath();
    if (path.empty()) return RestartKind::Failed;
    return platform::StartDetached(path) ? RestartKind::Executable : RestartKind::Failed;
}

}  // namespace ovalith
