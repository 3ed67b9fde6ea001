// Paths are UTF-8 and reach Windows as UTF-16, so a folder named in any
// script works.
#include <windows.h>

#include "platform/child_process.h"
#include "platform/utf16.h"

namespace ovalith::platform {
namespace {

// Starts `application` (a full path: a bare name would be looked for in the
// current folder first) with `commandLine`; when asked, waits for its end and
// is true only for exit code 0.
bool Start(const std::wstring& application, std::wstring commandLine, bool wait) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    const DWORD flags = wait ? CREATE_NO_WINDOW : 0;
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    DWORD code = 0;
    if (wait) {
        WaitForSingleObject(process.hProcess, INFINITE);
        if (!GetExitCodeProcess(process.hProcess, &code)) code = 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code == 0;
}

std::wstring CommandProcessor() {
    wchar_t comspec[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"COMSPEC", comspec, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return std::wstring(comspec, length);
    wchar_t system[MAX_PATH] = {};
    const UINT n = GetSystemDirectoryW(system, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::wstring(system, n) + L"\\cmd.exe" : std::wstring();
}

}  // namespace

bool RunScript(const std::string& path) {
    // /s: the command processor takes everything between the outer quotes
    // literally, so the quoted path survives any character.
    const std::wstring shell = CommandProcessor();
    if (shell.empty()) return false;
    const std::wstring line = L"\"" + shell + L"\" /d /s /c \"\"" + Widen(path) + L"\"\"";
    return Start(shell, line, true);
}

bool StartDetached(const std::string& path) {
    const std::wstring exe = Widen(path);
    return !exe.empty() && Start(exe, L"\"" + exe + L"\"", false);
}

}  // namespace ovalith::platform
