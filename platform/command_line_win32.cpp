#include <fcntl.h>
#include <io.h>
#include <windows.h>
// CommandLineToArgvW
#include <shellapi.h>

#include <cstdlib>

#include "platform/command_line.h"
#include "platform/utf16.h"

namespace ovalith::platform {
namespace {

UINT g_consoleCodePage = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(g_consoleCodePage); }

bool IsConsole(std::FILE* stream) {
    const intptr_t handle = _get_osfhandle(_fileno(stream));
    return handle != -1 && GetFileType(reinterpret_cast<HANDLE>(handle)) == FILE_TYPE_CHAR;
}

}  // namespace

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

void UseBinaryStandardStreams(std::FILE* in, std::FILE* out, std::FILE* err) {
    for (std::FILE* stream : {in, out, err}) {
        if (stream != nullptr) _setmode(_fileno(stream), _O_BINARY);
    }
    // A console shows the UTF-8 bytes as text only when told they are UTF-8;
    // the console's own code page is back when the program ends.
    if ((out != nullptr && IsConsole(out)) || (err != nullptr && IsConsole(err))) {
        g_consoleCodePage = GetConsoleOutputCP();
        if (g_consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit(&RestoreConsoleCodePage);
    }
}

}  // namespace ovalith::platform
