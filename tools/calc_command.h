#pragma once
// The ovalith-calc command: options, one calculation or a plan, and the exit status.

#include <cstdio>

#include "tools/exit_status.h"

namespace ovalith::calc {

/// Runs ovalith-calc with its arguments. A plan named "-" is read from `in`. Results go to
/// `out` only when the whole input was good; otherwise one message goes to `err`.
int RunCalcCommand(int argc, const char* const* argv, std::FILE* in, std::FILE* out,
                   std::FILE* err);

}  // namespace ovalith::calc
