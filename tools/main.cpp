// ovalith-calc: the command-line calculator.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/calc_command.h"

int main(int argc, char** argv) {
    // UTF-8 arguments and byte-exact streams on every system: the Windows
    // build prints the same bytes as the Linux one (LF line ends included).
    ovalith::platform::UseBinaryStandardStreams(stdin, stdout, stderr);
    const std::vector<std::string> arguments = ovalith::platform::CommandLineArguments(argc, argv);
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments) pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return ovalith::calc::RunCalcCommand(static_cast<int>(arguments.size()), pointers.data(), stdin,
                                         stdout, stderr);
}
