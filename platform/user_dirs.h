// Folders the operating system gives each user.
#pragma once

#include <string>
#include <string_view>

namespace ovalith::platform {

/// The folder where programs keep the user's settings, without a trailing
/// separator: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config;
/// on Windows %APPDATA%. Empty when the environment names none.
std::string UserSettingsHome();

/// The name of a program's own folder in UserSettingsHome: name as given on
/// Windows, in lower case elsewhere, as each system's programs name theirs.
std::string SettingsFolderName(std::string_view name);

}  // namespace ovalith::platform
