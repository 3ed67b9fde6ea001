// POSIX systems pass arguments as bytes (UTF-8 in the locales we support) and
// have no text mode.
#include "platform/command_line.h"

namespace ovalith::platform {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void UseBinaryStandardStreams(std::FILE*, std::FILE*, std::FILE*) {}

}  // namespace ovalith::platform
