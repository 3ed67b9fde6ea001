// Process-level parts of the Win32 backend: start-up, the executable's path,
// message boxes and screen metrics.
#include <vector>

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

std::string ModuleFileName() {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0) return {};
        if (n < buf.size()) return afx_win32::Narrow(std::wstring_view(buf.data(), n));
        buf.resize(buf.size() * 2);
    }
}

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    HWND parent = afx_win32::ActiveModalDialog();
    if (parent == nullptr) parent = owner;
    return MessageBoxW(parent, afx_win32::Widen(text).c_str(), afx_win32::Widen(caption).c_str(),
                       type);
}

int SystemMetric(int index) { return GetSystemMetrics(index); }

}  // namespace afx_backend
