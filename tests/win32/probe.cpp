// Looks into a running Ovalith.exe from outside, as a second Windows
// program would, for the end-to-end run under Wine:
//   ovalith_probe figures       prints "per-camera total storage" (IDC_PER_CAMERA,
//                               IDC_BANDWIDTH, IDC_STORAGE) once the figures are there
//   ovalith_probe key-down ID   presses the Down key in control ID (a list)
//   ovalith_probe caption       prints the window's caption in UTF-8
//   ovalith_probe client-size   prints the window's client width and height in pixels
//   ovalith_probe sys-command N chooses command N (0x200: the site planner) of the window's
//                               system menu, without waiting for what it opens
// Exits 1 when no calculator window shows up within ten seconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/res/resource.h"

namespace {

HWND FindCalculator() {
    for (int i = 0; i < 100; ++i) {
        HWND h = nullptr;
        while ((h = FindWindowExW(nullptr, h, L"#32770", nullptr)) != nullptr) {
            if (IsWindowVisible(h) && GetDlgItem(h, IDC_STORAGE) != nullptr) return h;
        }
        Sleep(100);
    }
    return nullptr;
}

std::string Utf8(const wchar_t* wide) {
    char bytes[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

std::string Text(HWND dlg, int id) {
    wchar_t wide[256] = {};
    GetDlgItemTextW(dlg, id, wide, 256);
    return Utf8(wide);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Sizes as the screen has them, not scaled down for a program unaware of DPI.
    SetProcessDPIAware();
    HWND dlg = FindCalculator();
    if (dlg == nullptr) {
        std::fprintf(stderr, "no calculator window\n");
        return 1;
    }
    if (command == "figures") {
        std::printf("%s %s %s\n", Text(dlg, IDC_PER_CAMERA).c_str(),
                    Text(dlg, IDC_BANDWIDTH).c_str(), Text(dlg, IDC_STORAGE).c_str());
        return 0;
    }
    if (command == "caption") {
        wchar_t wide[256] = {};
        GetWindowTextW(dlg, wide, 256);
        std::printf("%s\n", Utf8(wide).c_str());
        return 0;
    }
    if (command == "key-down" && argc > 2) {
        HWND control = GetDlgItem(dlg, std::atoi(argv[2]));
        PostMessageW(control, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(control, WM_KEYUP, VK_DOWN, static_cast<LPARAM>(0xC0000001u));
        return 0;
    }
    if (command == "client-size") {
        RECT r{};
        GetClientRect(dlg, &r);
        std::printf("%ld %ld\n", r.right - r.left, r.bottom - r.top);
        return 0;
    }
    if (command == "sys-command" && argc > 2) {
        const auto id = static_cast<WPARAM>(std::strtoul(argv[2], nullptr, 0));
        return PostMessageW(dlg, WM_SYSCOMMAND, id, 0) ? 0 : 1;
    }
    std::fprintf(stderr,
                 "usage: ovalith_probe figures | caption | key-down ID | client-size | "
                 "sys-command N\n");
    return 2;
}
