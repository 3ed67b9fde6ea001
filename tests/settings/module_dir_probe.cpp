// Prints the program directory as the program itself computes it.
#include <cstdio>

#include "settings/module_dir.h"

int main() {
    std::fputs(GetModuleDir().c_str(), stdout);
    return 0;
}
