// Folders the operating system gives each user.
#pragma once

#include <string>

namespace ovalith::platform {

/// The folder where programs keep the user's settings, without a trailing
/// separator: $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config;
/// on Windows %APPDATA%. Empty when the environment names none.
std::string UserSettingsHome();

}  // namespace ovalith::platform
