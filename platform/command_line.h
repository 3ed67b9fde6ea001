// What a command-line program receives from the system, in the program's
// terms: its arguments as UTF-8 and standard streams that carry bytes as
// written. On Windows the arguments come from the UTF-16 command line (the
// narrow ones are in the ANSI code page, which cannot spell every file name),
// and the C runtime's text mode, which would turn "\n" into "\r\n" and stop
// reading at a Ctrl-Z byte, is switched off, so a Windows build writes the
// same bytes as a Linux one.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ovalith::platform {

/// The program's arguments, argv[0] included, as UTF-8.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

/// Makes in, out and err carry bytes unchanged (Windows: binary mode, and
/// UTF-8 for a console); nothing to do elsewhere.
void UseBinaryStandardStreams(std::FILE* in, std::FILE* out, std::FILE* err);

}  // namespace ovalith::platform
