// Reading a file back whole, for the tests of the calculator's command line.
#pragma once

#include <filesystem>
#include <string>

namespace ovalith::test {

/// The bytes of the file at path; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

}  // namespace ovalith::test
