#include "planning/measure/recording_io.h"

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

// A file through FFmpeg's protocols, or bytes in memory.
struct RecordingIo::Input {
    AVIOContext* file = nullptr;
    std::span<const std::uint8_t> memory;
    // The same file when it is a local one, for ReadAt: one system call a read, beside the
    // demuxer's buffered reading.
    std::unique_ptr<platform::ReadOnlyFile> local;

    ~Input() { avio_closep(&file); }

    std::int64_t Size() const {
        return file != nullptr ? avio_size(file) : static_cast<std::int64_t>(memory.size());
    }

    // Up to `size` bytes at `at`: how many, AVERROR_EOF at the end, or an error.
    int ReadAt(std::int64_t at, std::uint8_t* to, int size) {
        if (file != nullptr) {
            if (avio_tell(file) != at) {
                const std::int64_t moved = avio_seek(file, at, SEEK_SET);
                if (moved < 0) {
                    return static_cast<int>(moved);
                }
            }
            return avio_read(file, to, size);
        }
        const auto length = static_cast<std::int64_t>(memory.size());
        const std::int64_t n = std::min<std::int64_t>(length - std::min(at, length), size);
        if (n <= 0) {
            return AVERROR_EOF;
        }
        std::memcpy(to, memory.data() + at, static_cast<std::size_t>(n));
        return static_cast<int>(n);
    }

    // Moves to `at`: `at`, or an error where it cannot be reached (a pipe goes only
    // forwards). A seekable file moves when it is next read: one call to the system.
    std::int64_t SeekTo(std::int64_t at) {
        if (at < 0) {
            return AVERROR(EINVAL);
        }
        if (file != nullptr) {
            return (file->seekable & AVIO_SEEKABLE_NORMAL) != 0 ? at
                                                                : avio_seek(file, at, SEEK_SET);
        }
        return at <= static_cast<std::int64_t>(memory.size()) ? at : AVERROR(EINVAL);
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
    if (m_input->file != nullptr) {
        m_io->seekable = m_input->file->seekable;
    }
}

RecordingIo::~RecordingIo() {
    if (m_io != nullptr) {
        av_freep(&m_io->buffer);
    }
    avio_context_free(&m_io);
}

std::unique_ptr<RecordingIo> RecordingIo::OpenUrl(const std::string& url,
                                                  const AVIOInterruptCB& interrupt, int& error) {
    auto input = std::make_unique<Input>();
    error = avio_open2(&input->file, url.c_str(), AVIO_FLAG_READ, &interrupt, nullptr);
    if (error < 0) {
        return nullptr;
    }
    // A name with a colon is a protocol's (FFmpeg's "file:" too), except "file:" itself.
    const std::string path = url.starts_with("file:") ? url.substr(5) : url;
    if (path.find(':') == std::string::npos) {
        input->local = std::make_unique<platform::ReadOnlyFile>(path);
        // Opened a second time: it must still be the file FFmpeg opened, as far as seen.
        if (!input->local->IsOpen() ||
            static_cast<std::int64_t>(input->local->Size()) != avio_size(input->file)) {
            input->local.reset();
        }
    }
    std::unique_ptr<RecordingIo> io(new RecordingIo(std::move(input)));
    if (io->m_io == nullptr) {
        error = AVERROR(ENOMEM);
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
    if (m_input->file == nullptr) {
        std::copy_n(m_input->memory.begin() + at, to.size(), to.begin());
        return true;
    }
    if (m_input->local) {
        std::size_t done = 0;
        while (done < to.size()) {
            const std::size_t n =
                m_input->local->ReadAt(static_cast<std::uint64_t>(at) + done,
                                       reinterpret_cast<char*>(to.data() + done), to.size() - done);
            if (n == 0) {
                return false;
            }
            done += n;
        }
        return true;
    }
    // Another protocol's input: left to reading through the demuxer.
    return false;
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
    const std::int64_t reached = self->m_input->SeekTo(base + offset);
    if (reached >= 0) {
        self->m_at = reached;
    }
    return reached;
}

}  // namespace ovalith::measure
