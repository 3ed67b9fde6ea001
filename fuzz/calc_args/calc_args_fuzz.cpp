// Runs the whole ovalith-calc command on arbitrary arguments. The input is the
// argument list separated by NUL bytes; after a second NUL pair comes the text
// given on standard input (for --plan -). Arguments naming paths are skipped, and
// the command runs in an empty directory, so no outside file is ever read.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/calc_command.h"

using namespace ovalith::calc;

namespace {

// An empty working directory, made once per process and removed with whatever a run left
// in it (reports) when the process ends.
std::filesystem::path g_directory;

void RemoveDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(g_directory.parent_path(), ignored);
    std::filesystem::remove_all(g_directory, ignored);
}

void EnterEmptyDirectory() {
    if (g_directory.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                              "/ovalith-calc-fuzz.XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
            std::abort();
        }
        g_directory = pattern;
        std::atexit(RemoveDirectory);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EnterEmptyDirectory();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find(std::string("\0\0", 2));
    const std::string argText = bytes.substr(0, split);
    std::string input = split == std::string::npos ? std::string() : bytes.substr(split + 2);

    std::vector<std::string> args{"ovalith-calc"};
    std::size_t start = 0;
    while (start <= argText.size() && args.size() < 32) {
        const std::size_t end = std::min(argText.find('\0', start), argText.size());
        args.push_back(argText.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        if (a.find('/') != std::string::npos) {
            return 0;
        }
        argv.push_back(a.c_str());
    }
    input.push_back('\0');  // fmemopen wants a non-empty buffer
    std::FILE* in = fmemopen(input.data(), input.size() - 1 > 0 ? input.size() - 1 : 1, "r");
    std::FILE* sink = std::fopen("/dev/null", "w");
    if (in != nullptr && sink != nullptr) {
        RunCalcCommand(static_cast<int>(argv.size()), argv.data(), in, sink, sink);
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    if (sink != nullptr) {
        std::fclose(sink);
    }
    return 0;
}
