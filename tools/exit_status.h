#pragma once
// ovalith-calc's exit statuses, shared by the calculation and the measuring so that a
// script can tell the outcomes apart the same way for both: 0 when everything was done.

namespace ovalith::calc {

/// Exit status when the output or a temporary file cannot be written.
inline constexpr int kExitIoError = 1;
/// Exit status for bad input (unknown option or value, bad plan).
inline constexpr int kExitBadInput = 2;
/// Exit status when some source could not be measured or stopped early (the others are
/// still measured and printed).
inline constexpr int kExitSomeFailed = 3;

}  // namespace ovalith::calc
