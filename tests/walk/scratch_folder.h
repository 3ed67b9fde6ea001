// A new, empty folder of the caller's own under the system's temporary folder, on POSIX
// and Windows alike: created exclusively (a name that exists already is never reused),
// readable only by the owner.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ovalith::walk {

/// `prefix` is a file name (a path, so that it may hold any script on Windows too).
inline std::filesystem::path MakeScratchFolder(const std::filesystem::path& prefix) {
    namespace fs = std::filesystem;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = prefix;
        name += "-" + std::to_string(random()) + std::to_string(random());
        const fs::path dir = fs::temp_directory_path() / name;
        std::error_code error;
        if (fs::create_directory(dir, error)) {  // false when the name exists: try another
            fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, error);
            return dir;
        }
        if (error) {
            throw std::runtime_error("cannot make a folder in " +
                                     fs::temp_directory_path().string() + ": " + error.message());
        }
    }
    throw std::runtime_error("cannot find a free folder name in " +
                             fs::temp_directory_path().string());
}

}  // namespace ovalith::walk
