/*
 * Copies files through a string stream and decodes the shell's wait status.
 */
#include "tests/tools/read_file.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ovalith::test {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Shell(const std::string& command) {
    const int raw = std::system(command.c_str());
    // On Linux, a command's exit 3 arrives here as raw 768.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace ovalith::test
