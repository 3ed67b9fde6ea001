// Starting other programs: a script run by the system's shell and waited for,
// or an executable left to run on its own.
#pragma once

#include <string>

namespace ovalith::platform {

/// Runs the script at path through the system's shell and waits for it to
/// end: /bin/sh with the path as its only argument (no command text is built),
/// or on Windows the command processor named by COMSPEC with the path quoted
/// so that any character survives. True when the script ran to its end and
/// ended with exit status 0.
bool RunScript(const std::string& path);

/// Starts the executable at path without arguments, detached from this
/// process so that it outlives it, and does not wait. True when it started.
bool StartDetached(const std::string& path);

}  // namespace ovalith::platform
