#include "settings/module_dir.h"

#ifdef _WIN32
#include "ui/framework/win32/text.h"
#else
#include <filesystem>
#include <system_error>
#endif

std::string ModuleDir;

namespace {

bool g_bModuleDirComputed = false;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

#ifdef _WIN32
constexpr char kSeparator = '\\';

std::string ExecutablePath() { return afx_win32::ExecutablePath(); }
#else
constexpr char kSeparator = '/';

// The kernel's link already names the executable with every symlink resolved.
std::string ExecutablePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}
#endif

}  // namespace

std::string ModuleDirOf(std::string_view path, char separator) {
    std::string dir;
    if (path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0])) {
        dir.assign(path.substr(0, 2));
        path.remove_prefix(2);
    }
    const std::size_t last = path.find_last_of("\\/");
    if (last != std::string_view::npos) dir.append(path.substr(0, last + 1));
    if (dir.empty() || dir.back() != separator) dir.push_back(separator);
    return dir;
}

std::string GetModuleDir() {
    if (!g_bModuleDirComputed) {
        const std::string exe = ExecutablePath();
        if (exe.empty()) return std::string();
        ModuleDir = ModuleDirOf(exe, kSeparator);
        g_bModuleDirComputed = true;
    }
    return ModuleDir;
}
