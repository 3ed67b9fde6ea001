// The parts of the file replacement that are the same on every system.
#include "platform/file_replacement.h"

namespace ovalith::platform {

bool ReplaceContents(const std::string& path, std::string_view bytes, ReplaceOptions options,
                     std::string* error) {
    FileReplacement replacement(path, options);
    if (replacement.Write(bytes) && replacement.Commit()) return true;
    if (error != nullptr) *error = replacement.Error();
    return false;
}

bool IsSameFile(const std::string& path, std::FILE* stream) {
    const auto a = IdentityOf(path);
    return a && a == IdentityOf(stream);
}

bool IsSameFile(const std::string& a, const std::string& b) {
    const auto first = IdentityOf(a);
    return first && first == IdentityOf(b);
}

}  // namespace ovalith::platform
