// Windows side of the restart: the script beside the executable is run by
// the command processor, which the call waits for; without the script the
// executable itself is started again and left to run. Paths are UTF-8 and
// reach Windows as UTF-16, so a folder named in any script works.
#include <windows.h>

#include <string>

#include "platform/executable_path.h"
#include "platform/utf16.h"
#include "settings/restart.h"

namespace {

bool IsRegularFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Starts `application` with `commandLine`; waits for its end when asked.
bool Start(const std::wstring& application, std::wstring commandLine, bool wait) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const DWORD flags = wait ? CREATE_NO_WINDOW : 0;
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    if (wait) WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring CommandProcessor() {
    wchar_t comspec[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"COMSPEC", comspec, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return std::wstring(comspec, length);
    wchar_t system[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(system, n) + L"\\cmd.exe" : L"cmd.exe";
}

}  // namespace

RestartKind RestartProgram(const std::string& dir) {
    if (!dir.empty()) {
        const std::wstring script = ovalith::platform::Widen(dir + kRestartScriptName);
        if (IsRegularFile(script)) {
            // /s: the command processor takes everything between the outer
            // quotes literally, so the quoted path survives any character.
            const std::wstring shell = CommandProcessor();
            const std::wstring line = L"\"" + shell + L"\" /d /s /c \"\"" + script + L"\"\"";
            return Start(shell, line, true) ? RestartKind::Script : RestartKind::Failed;
        }
    }
    const std::wstring exe = ovalith::platform::Widen(ovalith::platform::ExecutablePath());
    if (exe.empty()) return RestartKind::Failed;
    return Start(exe, L"\"" + exe + L"\"", false) ? RestartKind::Executable : RestartKind::Failed;
}
