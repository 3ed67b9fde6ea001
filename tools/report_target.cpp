#include "tools/report_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ovalith::calc {

namespace {

// Copies a finished spool file to `out`; false when a write fails.
bool CopyOut(std::FILE* spool, std::FILE* out) {
    std::rewind(spool);
    constexpr std::size_t kBlock = 1 << 16;
    std::unique_ptr<char[]> block(new char[kBlock]);
    std::size_t got;
    while ((got = std::fread(block.get(), 1, kBlock, spool)) > 0) {
        if (std::fwrite(block.get(), 1, got, out) != got) {
            return false;
        }
    }
    return !std::ferror(spool) && std::fflush(out) == 0;
}

bool SameFile(const struct stat& a, std::FILE* b) {
    struct stat other {};
    return b != nullptr && fstat(fileno(b), &other) == 0 && a.st_dev == other.st_dev &&
           a.st_ino == other.st_ino;
}

}  // namespace

ReportTarget::ReportTarget(std::FILE* out, std::FILE* in) : m_out(out) {
    // Direct only where the report can be taken back exactly: a regular file, not opened
    // for appending (others may append too), written at its end (so cutting back loses
    // nothing that was there), and one that may be cut (checked by a cut to its own size).
    const int fd = std::fflush(out) == 0 ? fileno(out) : -1;
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && !SameFile(st, in)) {
        const int flags = fcntl(fd, F_GETFL);
        const off_t at = lseek(fd, 0, SEEK_CUR);
        if (flags != -1 && (flags & O_APPEND) == 0 && at == st.st_size && ftruncate(fd, at) == 0) {
            // Unbuffered, so that no part of the report can linger in the stream after
            // the file is cut back; the report is written in large blocks anyway.
            m_direct = std::setvbuf(out, nullptr, _IONBF, 0) == 0;
            m_start = at;
            if (m_direct) {
                return;
            }
        }
    }
    m_spool.reset(std::tmpfile());
}

bool ReportTarget::Commit() {
    return m_direct ? std::fflush(m_out) == 0 : CopyOut(m_spool.get(), m_out);
}

void ReportTarget::Discard() {
    if (!m_direct) {
        return;
    }
    // Cut the file back and write on from there, so that a message that shares the file
    // (2>&1) lands where the report would have begun.
    if (ftruncate(fileno(m_out), m_start) == 0) {
        fseeko(m_out, m_start, SEEK_SET);
    }
    std::clearerr(m_out);
}

}  // namespace ovalith::calc
