// Replays a fuzz target's seed corpus without libFuzzer, so ordinary and
// sanitizer builds run every seed through the same entry point.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
// A target returns 0 for every input; anything else is a fault it reports without
// crashing, and it fails the replay with the input's name.
bool RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Copy into an exact-size heap buffer so AddressSanitizer sees overreads.
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    if (LLVMFuzzerTestOneInput(exact.data(), exact.size()) != 0) {
        std::fprintf(stderr, "the target refused %s\n", file.string().c_str());
        return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    int files = 0;
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    failed += RunFile(entry.path()) ? 0 : 1;
                    ++files;
                }
            }
        } else {
            failed += RunFile(arg) ? 0 : 1;
            ++files;
        }
    }
    std::printf("replayed %d inputs, %d failed\n", files, failed);
    if (files == 0) {
        std::fputs("no input to replay\n", stderr);
    }
    return files > 0 && failed == 0 ? 0 : 1;
}
