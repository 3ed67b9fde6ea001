#include <filesystem>
#include <system_error>

#include "platform/executable_path.h"

namespace ovalith::platform {

// The kernel's link already names the executable with every symlink resolved.
std::string ExecutablePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace ovalith::platform
