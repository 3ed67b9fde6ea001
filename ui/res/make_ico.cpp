// Writes the application icon files from the icon's own renderer, or checks
// that a committed one is current:
//   ovalith-make-ico OUT.ico | --check FILE.ico | --png SIZE OUT.png
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/res/ico_file.h"
#include "ui/res/png_file.h"
#include "ui/res/templates.h"

namespace {

int Usage(const char* self) {
    std::fprintf(stderr, "usage: %s OUT.ico | --check FILE.ico | --png SIZE OUT.png\n", self);
    return 2;
}

int Write(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}

int Check(const char* self, const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::string current{std::istreambuf_iterator<char>(in), {}};
    if (current == BuildMainIconFile()) return 0;
    std::fprintf(stderr, "%s differs from the icon the program draws; rewrite it with %s %s\n",
                 path, self, path);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc == 2 && mode.rfind("--", 0) != 0) return Write(argv[1], BuildMainIconFile());
    if (argc == 3 && mode == "--check") return Check(argv[0], argv[2]);
    if (argc == 4 && mode == "--png") {
        const std::string size = argv[2];
        // Icon themes use sizes from 16 to 512 pixels.
        if (size.empty() || size.size() > 3 || size.find_first_not_of("0123456789") != size.npos ||
            std::stoi(size) < 16 || std::stoi(size) > 512) {
            return Usage(argv[0]);
        }
        return Write(argv[3], EncodePng(RenderMainIcon(std::stoi(size))));
    }
    return Usage(argv[0]);
}
