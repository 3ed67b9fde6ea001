#include "tests/tools/read_file.h"

#include <fstream>
#include <sstream>

namespace ovalith::test {

std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace ovalith::test
