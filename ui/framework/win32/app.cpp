// Process-level parts of the Win32 backend: start-up, the executable's path,
// message boxes and screen metrics.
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

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type) {
    HWND parent = afx_win32::ActiveModalDialog();
    if (parent == nullptr) parent = owner;
    return MessageBoxW(parent, afx_win32::Widen(text).c_str(), afx_win32::Widen(caption).c_str(),
                       type);
}

int SystemMetric(int index) { return GetSystemMetrics(index); }

}  // namespace afx_backend
