// Times how long Windows programs take from process start until their
// dialog is on the screen, alternating between them, and closes each run:
//   startup_timer RUNS PROGRAM.exe...
// Prints one line per program: its median start-up in milliseconds.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindShown(HWND h, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    wchar_t cls[16] = {};
    GetClassNameW(h, cls, 16);
    if (pid == s->pid && IsWindowVisible(h) && lstrcmpW(cls, L"#32770") == 0) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}

double Now() {
    LARGE_INTEGER t{}, f{};
    QueryPerformanceCounter(&t);
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

// Milliseconds until the program's dialog shows; negative when it never does.
double TimeOnce(const std::string& program) {
    std::string dir = program.substr(0, program.find_last_of("\\/") + 1);
    std::string line = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION p{};
    const double start = Now();
    if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        dir.empty() ? nullptr : dir.c_str(), &startup, &p)) {
        return -1;
    }
    Search s{p.dwProcessId, nullptr};
    double shown = -1;
    while (Now() - start < 20000) {
        EnumWindows(&FindShown, reinterpret_cast<LPARAM>(&s));
        if (s.found != nullptr) {
            shown = Now() - start;
            break;
        }
        if (WaitForSingleObject(p.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    if (s.found != nullptr) PostMessageW(s.found, WM_COMMAND, IDCANCEL, 0);
    if (WaitForSingleObject(p.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(p.hProcess, 1);
    CloseHandle(p.hThread);
    CloseHandle(p.hProcess);
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_timer RUNS PROGRAM.exe...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::vector<double>> times(static_cast<std::size_t>(argc - 2));
    for (int i = 0; i < runs; ++i) {
        for (int k = 2; k < argc; ++k)
            times[static_cast<std::size_t>(k - 2)].push_back(TimeOnce(argv[k]));
    }
    for (int k = 2; k < argc; ++k) {
        auto& t = times[static_cast<std::size_t>(k - 2)];
        if (std::any_of(t.begin(), t.end(), [](double v) { return v < 0; })) {
            std::printf("%s: no window\n", argv[k]);
            return 1;
        }
        std::sort(t.begin(), t.end());
        std::printf("%s %.1f\n", argv[k], t[t.size() / 2]);
    }
    return 0;
}
