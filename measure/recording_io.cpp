#include "measure/recording_io.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavformat/avio.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/file_io.h"

namespace ovalith::measure {

namespace {

// Reading a large file is mostly the system copying it: a large buffer makes that few
// calls, each straight from the file protocol into this buffer (FFmpeg's default of 32 KiB
// took a third longer on a 1 GB recording). The memory is the same for every recording.
constexpr int kBufferSize = 1024 * 1024;

}  // namespace

// A regular file, or bytes in memory.
struct RecordingIo::Input {
    std::unique_ptr<platform::ReadOnlyFile> file;
    std::span<const std::uint8_t> memory;

    std::int64_t Size() const {
        return file ? static_cast<std::int64_t>(file->Size())
                    : static_cast<std::int64_t>(memory.size());
    }

    // Up to `size` bytes at `at`: how many, or AVERROR_EOF at the end (a read error ends the
    // file there: the demuxer then says where it was cut).
    int ReadAt(std::int64_t at, std::uint8_t* to, int size) {
        if (at < 0 || size <= 0) {
            return AVERROR(EINVAL);
        }
        std::int64_t n = 0;
        if (file) {
            n = static_cast<std::int64_t>(file->ReadAt(static_cast<std::uint64_t>(at),
                                                       reinterpret_cast<char*>(to),
                                                       static_cast<std::size_t>(size)));
        } else {
            const auto length = static_cast<std::int64_t>(memory.size());
            n = std::min<std::int64_t>(length - std::min(at, length), size);
            if (n > 0) {
                std::memcpy(to, memory.data() + at, static_cast<std::size_t>(n));
            }
        }
        return n > 0 ? static_cast<int>(n) : AVERROR_EOF;
    }
};

RecordingIo::RecordingIo(std::unique_ptr<Input> input) : m_input(std::move(input)) {
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
    if (buffer == nullptr) {
        return;
    }
    m_io = avio_alloc_context(buffer, kBufferSize, 0, this, &RecordingIo::Read, nullptr,
                              &RecordingIo::Seek);
    if (m_io == nullptr) {
        av_free(buffer);
        return;
    }
    m_size = m_input->Size();
}

RecordingIo::~RecordingIo() {
    if (m_io != nullptr) {
        av_freep(&m_io->buffer);
    }
    avio_context_free(&m_io);
}

std::unique_ptr<RecordingIo> RecordingIo::OpenFile(const std::string& path, std::string& error) {
    auto input = std::make_unique<Input>();
    // Opened without blocking, and kept only when it is a regular file: a FIFO, a device or
    // a socket in its place is refused, never waited on.
    errno = 0;
    input->file = std::make_unique<platform::ReadOnlyFile>(path);
    if (!input->file->IsOpen()) {
        const int code = errno;
        if (input->file->IsMissing()) {
            error = "no such file";
        } else if (code == EACCES || code == EPERM) {
            error = "no permission to read it";
        } else if (code == 0 || code == ENXIO || code == EWOULDBLOCK) {
            error = "not a regular file: only a recording file itself is measured";
        } else {
            error = std::string("cannot be opened: ") + std::strerror(code);
        }
        return nullptr;
    }
    std::unique_ptr<RecordingIo> io(new RecordingIo(std::move(input)));
    if (io->m_io == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    return io;
}

std::unique_ptr<RecordingIo> RecordingIo::OfMemory(std::span<const std::uint8_t> bytes) {
    auto input = std::make_unique<Input>();
    input->memory = bytes;
    std::unique_ptr<RecordingIo> io(new RecordingIo(std::move(input)));
    return io->m_io != nullptr ? std::move(io) : nullptr;
}

bool RecordingIo::ReadAt(std::int64_t at, std::span<std::uint8_t> to) {
    const auto size = static_cast<std::int64_t>(to.size());
    if (at < 0 || m_size < 0 || at > m_size || size > m_size - at) {
        return false;
    }
    if (!m_input->file) {
        std::copy_n(m_input->memory.begin() + at, to.size(), to.begin());
        return true;
    }
    std::size_t done = 0;
    while (done < to.size()) {
        const std::size_t n =
            m_input->file->ReadAt(static_cast<std::uint64_t>(at) + done,
                                  reinterpret_cast<char*>(to.data() + done), to.size() - done);
        if (n == 0) {
            return false;
        }
        done += n;
    }
    return true;
}

int RecordingIo::Read(void* opaque, std::uint8_t* to, int size) {
    auto* self = static_cast<RecordingIo*>(opaque);
    const int n = self->m_input->ReadAt(self->m_at, to, size);
    if (n > 0) {
        self->m_at += n;
    }
    return n;
}

std::int64_t RecordingIo::Seek(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<RecordingIo*>(opaque);
    if ((whence & AVSEEK_SIZE) != 0) {
        return self->m_size >= 0 ? self->m_size : AVERROR(ENOSYS);
    }
    std::int64_t base = 0;
    switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            base = self->m_at;
            break;
        case SEEK_END:
            if (self->m_size < 0) {
                return AVERROR(ENOSYS);
            }
            base = self->m_size;
            break;
        default:
            return AVERROR(EINVAL);
    }
    if (offset > 0 && base > INT64_MAX - offset) {
        return AVERROR(EINVAL);
    }
    const std::int64_t reached = base + offset;
    if (reached < 0) {
        return AVERROR(EINVAL);
    }
    self->m_at = reached;  // a regular file or memory: read from there next
    return reached;
}

}  // namespace ovalith::measure
