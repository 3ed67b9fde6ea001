// Writes the application icon file, or checks that a committed one is
// current:  ovalith-make-ico OUT.ico  |  ovalith-make-ico --check FILE.ico
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "res/ico_file.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: %s OUT.ico | --check FILE.ico\n", argv[0]);
        return 2;
    }
    const std::string icon = BuildMainIconFile();
    const char* path = argv[argc - 1];
    if (check) {
        std::ifstream in(path, std::ios::binary);
        const std::string current{std::istreambuf_iterator<char>(in), {}};
        if (current == icon) return 0;
        std::fprintf(stderr, "%s differs from the icon the program draws; rewrite it with %s %s\n",
                     path, argv[0], path);
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(icon.data(), static_cast<std::streamsize>(icon.size()));
    return out ? 0 : 1;
}
