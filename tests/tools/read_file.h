// Reading a file back whole and running a shell command, for the tests of the calculator's
// command line.
#pragma once

#include <filesystem>
#include <string>

namespace ovalith::test {

/// The bytes of the file at path; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

/// Runs `command` with /bin/sh; its exit status, or -1 when it did not exit normally.
int Shell(const std::string& command);

}  // namespace ovalith::test
