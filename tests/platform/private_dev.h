// A private /dev for tests that must aim a program at /dev/null as root
// without risking the machine's own: a mount namespace of the calling process
// with a tmpfs on /dev that holds one null device.
#pragma once

#include <string>

namespace ovalith::test {

/// Moves the calling process (single-threaded: call it in a forked child)
/// into a private mount namespace whose /dev is a fresh tmpfs holding
/// /dev/null. As root (`unshare -m`) the device is made by mknod; otherwise a
/// user namespace maps this user to root (`unshare -r -m`) and the real
/// /dev/null is bind-mounted there, since only the first root may make
/// devices. Returns "" or one line saying what could not be set up.
std::string EnterPrivateDev();

/// Whether path names a character device with the null device's numbers (1, 3).
bool IsNullDevice(const char* path);

}  // namespace ovalith::test
