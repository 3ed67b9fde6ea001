#include "settings/module_dir.h"

#include "platform/conventions.h"
#include "platform/executable_path.h"

namespace ovalith {
namespace {

std::string g_moduleDir;
bool g_moduleDirComputed = false;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

const std::string& ModuleDir = g_moduleDir;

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
    if (!g_moduleDirComputed) {
        const std::string exe = platform::ExecutablePath();
        if (exe.empty()) return std::string();
        g_moduleDir = ModuleDirOf(exe, platform::kPathSeparator);
        g_moduleDirComputed = true;
    }
    return g_moduleDir;
}

}  // namespace ovalith
