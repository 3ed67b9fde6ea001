// Process-level parts of the Win32 backend: start-up, the executable's path,
// message boxes, screen metrics, the program's arguments and opening a file
// with the desktop's program.
#include <string>
#include <vector>

#include "platform/executable_path.h"
#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"

namespace {

bool g_initialised = false;

}  // namespace

namespace afx_backend {

bool Init(std::string* /*error*/) {
    // The window system is part of every Windows session: nothing to connect.
    g_initialised = true;
    return true;
}

bool IsInitialised() { return g_initialised; }

void Shutdown() { g_initialised = false; }

std::string ModuleFileName() { return ovalith::platform::ExecutablePath(); }

// A no-break space: every Windows dialog face has it, while the thin spaces (U+2009,
// U+202F) are missing from some and show as boxes there (Wine's own faces among them); a
// grouped figure still never breaks over two lines.
std::string_view DigitGroupSeparator() { return "\xC2\xA0"; }

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    HWND parent = afx_win32::ActiveModalDialog();
    if (parent == nullptr) parent = owner;
    return MessageBoxW(parent, afx_win32::Widen(text).c_str(), afx_win32::Widen(caption).c_str(),
                       type);
}

int SystemMetric(int index) { return GetSystemMetrics(index); }

std::vector<std::string> CommandLineArguments(int argc, char** /*argv*/) {
    // main()'s arguments are in the ANSI code page, which cannot hold every
    // name; the UTF-16 command line can. It is split by the C runtime's rules:
    // the program name up to a blank (or in quotes, taken as it is), then
    // blanks between arguments, quotes grouping, 2n backslashes before a quote
    // giving n and the quote's meaning, 2n+1 giving n and a literal quote.
    std::vector<std::string> out;
    if (argc <= 1) return out;  // nothing to split: start-up pays nothing
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        for (++p; *p != L'\0' && *p != L'"'; ++p) {
        }
        if (*p == L'"') ++p;
    } else {
        while (*p != L'\0' && *p != L' ' && *p != L'\t') ++p;
    }
    for (;;) {
        while (*p == L' ' || *p == L'\t') ++p;
        if (*p == L'\0') break;
        std::wstring arg;
        bool quoted = false;
        while (*p != L'\0' && (quoted || (*p != L' ' && *p != L'\t'))) {
            std::size_t slashes = 0;
            while (*p == L'\\') {
                ++slashes;
                ++p;
            }
            if (*p == L'"') {
                arg.append(slashes / 2, L'\\');
                if (slashes % 2 == 1) {
                    arg += L'"';
                } else if (quoted && p[1] == L'"') {
                    arg += L'"';  // "" inside quotes: one literal quote
                    ++p;
                } else {
                    quoted = !quoted;
                }
                ++p;
            } else {
                arg.append(slashes, L'\\');
                if (*p != L'\0' && (quoted || (*p != L' ' && *p != L'\t'))) arg += *p++;
            }
        }
        out.push_back(afx_win32::Narrow(arg));
    }
    return out;
}

bool OpenWithDesktop(const std::string& path) {
    // The shell's library is loaded on first use only, as the common dialogs are.
    using ShellExecuteFn = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    static HMODULE shell = LoadLibraryW(L"shell32.dll");
    if (shell == nullptr) return false;
    const auto execute = reinterpret_cast<ShellExecuteFn>(
        reinterpret_cast<void*>(GetProcAddress(shell, "ShellExecuteW")));
    if (execute == nullptr) return false;
    const std::wstring file = afx_win32::Widen(path);
    const HINSTANCE result =
        execute(nullptr, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // A value above 32 means the program started.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace afx_backend
