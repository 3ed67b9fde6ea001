// POSIX side of the spool: an O_TMPFILE file, or where the file system has
// none a uniquely named one removed at once.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/spool.h"

namespace ovalith::platform {

// Collects appended bytes in a string and, at the first write that would take it past memoryBytes,
// moves them to a temporary file that takes that write and later ones directly. Write picks the
// path by fd: negative means memory, otherwise the file. Spill copies the held bytes before Write
// adds the new ones, which keeps them in order. Once error is set, Write refuses further bytes.
struct Spool::State {
    std::size_t memoryBytes = 0;
    std::string memory;
    int fd = -1;  // the temporary file once spilled
    std::string error;

    ~State() {
        if (fd >= 0) ::close(fd);
    }

    static std::string Folder() {
        const char* dir = std::getenv("TMPDIR");
        return dir != nullptr && *dir != '\0' ? dir : "/tmp";
    }

    // An unnamed file in the temporary folder: nothing to remove afterwards.
    bool Spill() {
        const std::string dir = Folder();
        fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        // Errors an open gives where O_TMPFILE is not supported, EISDIR among them on kernels that
        // do not know the flag; other failures, such as a missing folder, are reported at once.
        if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            std::string name = dir + "/ovalith-spool-XXXXXX";
            fd = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd >= 0) ::unlink(name.c_str());
        }
        if (fd < 0) {
            error =
                "cannot make a temporary file in \"" + dir + "\" (TMPDIR): " + std::strerror(errno);
            return false;
        }
        const std::string held = std::move(memory);
        memory = std::string();
        return WriteAll(held.data(), held.size());
    }

    bool WriteAll(const char* data, std::size_t size) {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR) continue;
            // A write of zero bytes sets no errno and could repeat forever, so it counts as EIO.
            if (n <= 0) {
                error = "cannot write the temporary file in \"" + Folder() +
                        "\" (TMPDIR): " + std::strerror(n < 0 ? errno : EIO);
                return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
};

Spool::Spool(std::size_t memoryBytes) : m_state(std::make_unique<State>()) {
    m_state->memoryBytes = memoryBytes;
}

Spool::~Spool() = default;

bool Spool::Write(std::string_view bytes) {
    State& s = *m_state;
    if (!s.error.empty()) return false;
    // The bound is inclusive: with memoryBytes 8 and 6 held, 2 more stay in memory, and one
    // further byte spills those 8 first.
    if (s.fd < 0 && s.memory.size() + bytes.size() <= s.memoryBytes) {
        s.memory.append(bytes);
        return true;
    }
    return (s.fd >= 0 || s.Spill()) && s.WriteAll(bytes.data(), bytes.size());
}

bool Spool::spilled() const { return m_state->fd >= 0; }

// pread leaves the file offset alone, so writing can go on at the end afterwards. A spool still in
// memory calls take once, even when empty. A failed read gives false without setting error.
bool Spool::ReadBack(const std::function<bool(std::string_view)>& take) const {
    const State& s = *m_state;
    if (s.fd < 0) return take(s.memory);
    char block[1 << 16];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(s.fd, block, sizeof block, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!take(std::string_view(block, static_cast<std::size_t>(n)))) return false;
        at += n;
    }
}

const std::string& Spool::Error() const { return m_state->error; }

}  // namespace ovalith::platform
