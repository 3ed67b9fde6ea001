// POSIX side of the output target. The spool is a stdio stream over our own
// functions (fopencookie) into a platform::Spool, so the writer sees one stream
// whether the bytes are still in memory or already in the temporary file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/output_target.h"
#include "platform/spool.h"

namespace ovalith::platform {

struct OutputTarget::Spool {
    platform::Spool bytes;
    std::string error;
    std::FILE* stream = nullptr;

    explicit Spool(std::size_t memoryBytes) : bytes(memoryBytes) {}
    ~Spool() {
        if (stream != nullptr) std::fclose(stream);
    }

    static ssize_t Write(void* cookie, const char* data, std::size_t size) {
        Spool& spool = *static_cast<Spool*>(cookie);
        if (!spool.bytes.Write(std::string_view(data, size))) {
            spool.error = spool.bytes.Error();
            errno = EIO;
            return -1;
        }
        return static_cast<ssize_t>(size);
    }

    bool CopyTo(std::FILE* out) {
        if (std::fflush(stream) != 0) return false;
        return bytes.ReadBack([out](std::string_view block) {
            return std::fwrite(block.data(), 1, block.size(), out) == block.size();
        });
    }
};

namespace {

bool SameFile(const struct stat& a, std::FILE* b) {
    struct stat other {};
    return b != nullptr && ::fstat(::fileno(b), &other) == 0 && a.st_dev == other.st_dev &&
           a.st_ino == other.st_ino;
}

}  // namespace

OutputTarget::OutputTarget(std::FILE* out, std::FILE* in, std::size_t memoryBytes) : m_out(out) {
    // Direct only where the output can be taken back exactly: a regular file,
    // not opened for appending (others may append too), written at its end (so
    // cutting back loses nothing that was there), and one that may be cut
    // (checked by a cut to its own size).
    const int fd = std::fflush(out) == 0 ? ::fileno(out) : -1;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !SameFile(st, in)) {
        const int flags = ::fcntl(fd, F_GETFL);
        const off_t at = ::lseek(fd, 0, SEEK_CUR);
        if (flags != -1 && (flags & O_APPEND) == 0 && at == st.st_size &&
            ::ftruncate(fd, at) == 0) {
            // Unbuffered, so that no part of the output can linger in the
            // stream after the file is cut back; it is written in large blocks anyway.
            m_direct = std::setvbuf(out, nullptr, _IONBF, 0) == 0;
            m_start = at;
            if (m_direct) return;
        }
    }
    m_spool = std::make_unique<Spool>(memoryBytes);
    cookie_io_functions_t functions{};
    functions.write = &Spool::Write;
    m_spool->stream = ::fopencookie(m_spool.get(), "w", functions);
    if (m_spool->stream == nullptr)
        m_spool->error = std::string("cannot make the output spool: ") + std::strerror(errno);
}

OutputTarget::~OutputTarget() = default;

std::FILE* OutputTarget::stream() const { return m_direct ? m_out : m_spool->stream; }

bool OutputTarget::spilled() const { return m_spool && m_spool->bytes.spilled(); }

bool OutputTarget::Commit() {
    if (m_direct) return std::fflush(m_out) == 0;
    return m_spool->stream != nullptr && m_spool->CopyTo(m_out) && std::fflush(m_out) == 0;
}

void OutputTarget::Discard() {
    if (!m_direct) return;
    // Cut the file back and write on from there, so that a message that
    // shares the file (2>&1) lands where the output would have begun.
    if (::ftruncate(::fileno(m_out), m_start) == 0) ::fseeko(m_out, m_start, SEEK_SET);
    std::clearerr(m_out);
}

std::string OutputTarget::Error() const { return m_spool ? m_spool->error : std::string(); }

}  // namespace ovalith::platform
