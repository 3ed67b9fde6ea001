// POSIX side of the file replacement. The temporary lives in the target's
// folder (a rename only works within one file system) and its name never
// grows with the target's, so a target name of up to NAME_MAX bytes works.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/file_io.h"
#include "platform/file_replacement.h"
#include "platform/temp_registry_posix.h"

namespace ovalith::platform {
namespace {

std::atomic<bool> g_forceNamed{false};

std::string SystemReason(int error) {
    return std::string("could not be written: ") + std::strerror(error);
}

// A short name for a temporary in the target's folder, unique among this
// process's replacements and other processes' by the process id.
std::string TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return ".ovalith-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

struct FileReplacement::State {
    std::string target;  // the file to replace, links resolved
    std::string base;    // its name within dirFd
    std::string dir;
    int dirFd = -1;
    int fd = -1;
    std::string tempName;  // in dir; empty while the temporary has no name
    int slot = -1;
    bool open = false;
    std::string error;

    // Checks the target; fills error when it may not be replaced.
    bool Check(const std::string& path, ReplaceOptions options, struct stat* existing,
               bool* exists);
    bool OpenTemporary(const struct stat* existing);
    bool NameTemporary();
    void RemoveTemporary();
    void Fail(std::string why) {
        error = std::move(why);
        RemoveTemporary();
    }
};

bool FileReplacement::State::Check(const std::string& path, ReplaceOptions options,
                                   struct stat* existing, bool* exists) {
    if (path.empty()) {
        error = "is not a file name";
        return false;
    }
    target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // The file a link names is replaced, and the link stays.
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (resolved == nullptr) {
            error = errno == ENOENT ? "is a symbolic link to nothing" : SystemReason(errno);
            return false;
        }
        target = resolved;
        std::free(resolved);
    }
    *exists = ::stat(target.c_str(), existing) == 0;
    if (*exists) {
        if (S_ISDIR(existing->st_mode)) {
            error = "is a folder";
            return false;
        }
        if (!S_ISREG(existing->st_mode)) {
            error = "is not a regular file";
            return false;
        }
        // Root may write any file; a file without a write bit is read-only all the same.
        if (options.refuseReadOnly &&
            (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 ||
             (existing->st_mode & 0222) == 0)) {
            error = "is read-only";
            return false;
        }
    } else if (errno != ENOENT && errno != ENOTDIR) {
        error = SystemReason(errno);
        return false;
    } else if (target.back() == '/') {
        error = "is a folder that does not exist";
        return false;
    }
    dir = DirectoryOf(target);
    base = BaseName(target);
    dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        if (errno == ENOENT) {
            error = "is in a folder that does not exist";
        } else if (errno == ENOTDIR) {
            error = "is in \"" + dir + "\", which is not a folder";
        } else {
            error = SystemReason(errno);
        }
        return false;
    }
    return true;
}

bool FileReplacement::State::OpenTemporary(const struct stat* existing) {
    if (!g_forceNamed.load()) {
        fd = ::openat(dirFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        // Without anonymous files on this file system, a named one will do.
        if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = SystemReason(errno);
            return false;
        }
    }
    if (fd < 0) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            tempName = TemporaryName();
            // Recorded before it exists, so no signal can come between.
            slot = RememberTemporary((dir + "/" + tempName).c_str());
            fd = ::openat(dirFd, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                const int why = errno;
                ForgetTemporary(slot);
                slot = -1;
                tempName.clear();
                if (why != EEXIST) {
                    error = SystemReason(why);
                    return false;
                }
            }
        }
        if (fd < 0) {
            error = SystemReason(EEXIST);
            return false;
        }
    }
    if (existing != nullptr) {
        // Only a privileged writer may give a file away; the mode is kept
        // either way (after chown, which may clear set-id bits).
        (void)::fchown(fd, existing->st_uid, existing->st_gid);
        if (::fchmod(fd, existing->st_mode & 07777) != 0) {
            Fail(SystemReason(errno));
            return false;
        }
    }
    return true;
}

bool FileReplacement::State::NameTemporary() {
    if (!tempName.empty()) return true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = TemporaryName();
        slot = RememberTemporary((dir + "/" + tempName).c_str());
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        int rc = ::linkat(AT_FDCWD, self.c_str(), dirFd, tempName.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, a privileged process can still link the descriptor itself.
        if (rc != 0 && errno == ENOENT)
            rc = ::linkat(fd, "", dirFd, tempName.c_str(), AT_EMPTY_PATH);
        if (rc == 0) return true;
        const int why = errno;
        ForgetTemporary(slot);
        slot = -1;
        tempName.clear();
        if (why != EEXIST) {
            error = SystemReason(why);
            return false;
        }
    }
    error = SystemReason(EEXIST);
    return false;
}

void FileReplacement::State::RemoveTemporary() {
    open = false;
    if (fd >= 0) ::close(fd);
    fd = -1;
    if (!tempName.empty()) ::unlinkat(dirFd, tempName.c_str(), 0);
    tempName.clear();
    ForgetTemporary(slot);
    slot = -1;
}

FileReplacement::FileReplacement(const std::string& path, ReplaceOptions options)
    : m_state(std::make_unique<State>()) {
    struct stat existing {};
    bool exists = false;
    if (!m_state->Check(path, options, &existing, &exists)) return;
    m_state->open = m_state->OpenTemporary(exists ? &existing : nullptr);
}

FileReplacement::~FileReplacement() {
    m_state->RemoveTemporary();
    if (m_state->dirFd >= 0) ::close(m_state->dirFd);
}

bool FileReplacement::IsOpen() const { return m_state->open; }

const std::string& FileReplacement::Error() const { return m_state->error; }

bool FileReplacement::Write(std::string_view bytes) {
    State& s = *m_state;
    if (!s.open) return false;
    if (WriteAll(s.fd, bytes)) return true;
    s.Fail(SystemReason(errno));
    return false;
}

bool FileReplacement::Commit() {
    State& s = *m_state;
    if (!s.open) return false;
    if (::fsync(s.fd) != 0) {
        s.Fail(SystemReason(errno));
        return false;
    }
    if (!s.NameTemporary()) {
        s.RemoveTemporary();
        return false;
    }
    if (::renameat(s.dirFd, s.tempName.c_str(), s.dirFd, s.base.c_str()) != 0) {
        s.Fail(errno == EISDIR ? "is a folder" : SystemReason(errno));
        return false;
    }
    s.tempName.clear();  // it is the target now
    s.RemoveTemporary();
    // Best effort: the rename is already visible; this only hardens it against power loss.
    (void)::fsync(s.dirFd);
    return true;
}

void UseNamedTemporariesForTesting(bool named) { g_forceNamed.store(named); }

void RunConsoleControlForTesting() {}

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<FileIdentity> IdentityOf(std::FILE* stream) {
    struct stat st {};
    if (stream == nullptr || ::fstat(::fileno(stream), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(st.st_dev),
                        static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace ovalith::platform
