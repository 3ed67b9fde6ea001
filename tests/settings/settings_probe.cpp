// A fresh process for what only a fresh process shows.
//   (no arguments)  prints the program directory as the program computes it
//   DIR KEY         prints KEY's translation before InitLanguageFile has run,
//                   a line break, and its translation once DIR's language file is set
//   switch          stores the second language as the language list does and
//                   prints the settings file used and the language file it
//                   selects, one a line; exit status 1 when the store failed
#include <cstdio>
#include <string>

#include "settings/language.h"
#include "settings/module_dir.h"
#include "settings/settings.h"

namespace {

int Switch() {
    const std::string dir = ovalith::GetModuleDir();
    const auto settings = ovalith::SettingsFile::ForProgramIn(dir);
    std::string error;
    if (!settings.StoreLanguage(1, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ovalith::InitLanguageFile(dir);
    std::printf("%s\n%s\n", settings.Path().c_str(), ovalith::g_strLangFile.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "switch") return Switch();
    if (argc == 3) {
        const std::string before = ovalith::Translate(argv[2]);
        ovalith::InitLanguageFile(argv[1]);
        std::printf("%s\n%s", before.c_str(), ovalith::Translate(argv[2]).c_str());
        return 0;
    }
    std::fputs(ovalith::GetModuleDir().c_str(), stdout);
    return 0;
}
