// The running executable's own path, asked of the operating system in one place.
#pragma once

#include <string>

namespace ovalith::platform {

/// The running executable's full path in UTF-8 with every symbolic link
/// resolved, however long and in whatever script its folders are named; empty
/// when the system cannot tell.
std::string ExecutablePath();

}  // namespace ovalith::platform
