#include <cstdlib>

#include "platform/user_dirs.h"

namespace ovalith::platform {

std::string UserSettingsHome() {
    // Relative values are to be ignored: they would depend on the current folder.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config";
    return std::string();
}

std::string SettingsFolderName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

}  // namespace ovalith::platform
