#include <windows.h>

#include <vector>

#include "platform/user_dirs.h"
#include "platform/utf16.h"

namespace ovalith::platform {

std::string UserSettingsHome() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) return std::string();
    std::vector<wchar_t> value(size);
    const DWORD n = GetEnvironmentVariableW(L"APPDATA", value.data(), size);
    if (n == 0 || n >= size) return std::string();
    std::string home = Narrow(std::wstring_view(value.data(), n));
    while (!home.empty() && (home.back() == '\\' || home.back() == '/')) home.pop_back();
    return home;
}

std::string SettingsFolderName(std::string_view name) { return std::string(name); }

}  // namespace ovalith::platform
