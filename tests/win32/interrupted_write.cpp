// Begins replacing the file named by its argument with new bytes, then does what a
// console control event (Ctrl-C) does before the process ends by it, and ends as the
// default handler ends it, with STATUS_CONTROL_C_EXIT: a write cut short that way, for
// settings_files_test.cpp. Exit status 2 when the replacement could not even begin.
#include <windows.h>
// shellapi.h after windows.h, which it needs.
#include <shellapi.h>

#include "platform/file_replacement.h"
#include "platform/utf16.h"

int main() {
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (args == nullptr || count != 2) return 2;
    ovalith::platform::FileReplacement replacement(ovalith::platform::Narrow(args[1]));
    if (!replacement.IsOpen() || !replacement.Write("new, and not yet whole")) return 2;
    ovalith::platform::RunConsoleControlForTesting();
    ExitProcess(STATUS_CONTROL_C_EXIT);
}
