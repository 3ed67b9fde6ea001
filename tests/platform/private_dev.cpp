/*
 * Gives the calling process a /dev of its own: a fresh tmpfs holding just a working /dev/null. An
 * ordinary user first becomes root of a new user namespace, which grants the right to the mount
 * steps that follow. Each step relies on the one before, and the first failure is returned as text
 * with its errno message; an empty string means success. Nothing is undone on failure.
 */
#include "tests/platform/private_dev.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace ovalith::test {
namespace {

std::string Failed(const std::string& what) { return what + ": " + std::strerror(errno); }

bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // The text goes out in one write, as the id maps in /proc require.
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// This user as root of a new user namespace, as `unshare -r` does.
std::string BecomeNamespaceRoot() {
    // Read before unshare, after which the unmapped ids would show as the overflow id.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER) != 0) return Failed("unshare -r (user namespace)");
    // Without privileges, gid_map can be written only once setgroups is denied.
    if (!WriteFile("/proc/self/setgroups", "deny") ||
        !WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return Failed("mapping this user to root in the user namespace");
    return "";
}

}  // namespace

std::string EnterPrivateDev() {
    // Kept from before the namespace, where geteuid turns 0 and would wrongly choose mknod below.
    const bool root = ::geteuid() == 0;
    if (!root) {
        if (std::string why = BecomeNamespaceRoot(); !why.empty()) return why;
    }
    if (::unshare(CLONE_NEWNS) != 0) return Failed("unshare -m (mount namespace)");
    // Otherwise the tmpfs could spread to the mount namespace this one was copied from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Failed("making / private");
    // The real device stays reachable through this descriptor once /dev is covered.
    const int real = ::open("/dev/null", O_PATH | O_CLOEXEC);
    if (real < 0) return Failed("opening /dev/null");
    if (::mount("tmpfs", "/dev", "tmpfs", 0, "mode=755") != 0) return Failed("tmpfs on /dev");
    if (root) {
        if (::mknod("/dev/null", S_IFCHR | 0666, ::makedev(1, 3)) != 0)
            return Failed("mknod /dev/null");
    } else {
        // A bind mount needs an existing file to cover.
        const int placeholder = ::open("/dev/null", O_CREAT | O_WRONLY | O_CLOEXEC, 0666);
        if (placeholder < 0) return Failed("creating /dev/null on the tmpfs");
        ::close(placeholder);
        const std::string source = "/proc/self/fd/" + std::to_string(real);
        if (::mount(source.c_str(), "/dev/null", nullptr, MS_BIND, nullptr) != 0)
            return Failed("bind-mounting the real /dev/null");
    }
    ::close(real);
    if (!IsNullDevice("/dev/null")) return "the private /dev/null is not the null device";
    return "";
}

bool IsNullDevice(const char* path) {
    struct stat st {};
    // lstat, so a link to the device does not count as the device.
    return ::lstat(path, &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == ::makedev(1, 3);
}

}  // namespace ovalith::test
