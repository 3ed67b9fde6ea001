#pragma once
// The ovalith-calc command: options, one calculation or a plan, and the exit status.

#include <cstdio>

namespace ovalith::calc {

/// Exit status for bad input (unknown option or value, bad plan).
inline constexpr int kExitBadInput = 2;
/// Exit status when the output or a temporary file cannot be written.
inline constexpr int kExitIoError = 1;

/// Runs ovalith-calc with its arguments. A plan named "-" is read from `in`. Results go to
/// `out` only when the whole input was good; otherwise one message goes to `err`.
int RunCalcCommand(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                   std::FILE* err);

}  // namespace ovalith::calc
