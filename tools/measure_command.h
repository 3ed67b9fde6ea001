#pragma once
// ovalith-calc --measure: measuring recordings and live streams, and printing the figures
// as text, JSON or plan rows.

#include <cstdio>

#include "tools/exit_status.h"

namespace ovalith::calc {

/// True when the arguments ask for --measure (then RunMeasureCommand reads them all).
bool IsMeasureCommand(int argc, const char* const* argv);

/// Runs ovalith-calc --measure SOURCE... with its options: 0 when every source was measured
/// whole, kExitSomeFailed when some was not, kExitBadInput for a bad option (nothing
/// measured), kExitIoError when the output could not be written.
int RunMeasureCommand(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

}  // namespace ovalith::calc
