// Windows side of the restart: the script beside the executable is run by
// the command processor, which the call waits for; without the script the
// executable itself is started again and left to run.
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "settings/restart.h"

namespace {

bool IsRegularFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Starts `application` with `commandLine`; waits for its end when asked.
bool Start(const std::string& application, std::string commandLine, bool wait) {
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    const DWORD flags = wait ? CREATE_NO_WINDOW : 0;
    if (!CreateProcessA(application.c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        nullptr, &startup, &process)) {
        return false;
    }
    if (wait) WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::string CommandProcessor() {
    const char* comspec = std::getenv("COMSPEC");
    if (comspec != nullptr && *comspec != '\0') return comspec;
    char system[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryA(system, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(system, n) + "\\cmd.exe" : "cmd.exe";
}

std::string OwnExecutable() {
    char buffer[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(buffer, n) : std::string();
}

}  // namespace

RestartKind RestartProgram(const std::string& dir) {
    if (!dir.empty()) {
        const std::string script = dir + kRestartScriptName;
        if (IsRegularFile(script)) {
            // /s: the command processor takes everything between the outer
            // quotes literally, so the quoted path survives any character.
            const std::string shell = CommandProcessor();
            const std::string line = "\"" + shell + "\" /d /s /c \"\"" + script + "\"\"";
            return Start(shell, line, true) ? RestartKind::Script : RestartKind::Failed;
        }
    }
    const std::string exe = OwnExecutable();
    if (exe.empty()) return RestartKind::Failed;
    return Start(exe, "\"" + exe + "\"", false) ? RestartKind::Executable : RestartKind::Failed;
}
