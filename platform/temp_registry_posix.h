// Named temporary files that must not outlive a SIGINT or SIGTERM. Internal
// to the POSIX file replacement.
#pragma once

namespace ovalith::platform {

/// Records path (a full path) for removal should SIGINT or SIGTERM end the
/// process; installs the handlers on first use, leaving an ignored signal
/// ignored and calling a handler that was there before. Returns the slot to
/// pass to ForgetTemporary, or -1 when every slot is taken.
int RememberTemporary(const char* path);

/// Drops the record of slot (after the file was renamed or removed); -1 is ignored.
void ForgetTemporary(int slot);

}  // namespace ovalith::platform
