// A fresh process for what only a fresh process shows. Without arguments it
// prints the program directory as the program itself computes it. With a
// folder and a key it prints the key's translation before InitLanguageFile
// has run, a line break, and the translation once the folder's language file
// is set.
#include <cstdio>
#include <string>

#include "settings/language.h"
#include "settings/module_dir.h"

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string before = ovalith::Translate(argv[2]);
        ovalith::InitLanguageFile(argv[1]);
        std::printf("%s\n%s", before.c_str(), ovalith::Translate(argv[2]).c_str());
        return 0;
    }
    std::fputs(ovalith::GetModuleDir().c_str(), stdout);
    return 0;
}
