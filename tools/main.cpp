// ovalith-calc: the command-line calculator.
#include <cstdio>

#include "tools/calc_command.h"

int main(int argc, char** argv) {
    return ovalith::calc::RunCalcCommand(argc, argv, stdin, stdout, stderr);
}
