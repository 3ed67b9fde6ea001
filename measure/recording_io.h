#pragma once
// The bytes of a recording, handed to FFmpeg's demuxers as custom I/O: a regular file,
// opened by its path alone (never through FFmpeg's protocols, which would read a name such
// as "pipe:0" or "concat:a|b" as theirs), or bytes in memory, read through one large buffer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "measure/h264_sample_key.h"

struct AVIOContext;

namespace ovalith::measure {

/// Custom I/O for one recording; owns its AVIOContext.
class RecordingIo final : public ByteReader {
public:
    /// Opens the regular file at `path` for reading, without blocking on anything else; null
    /// with `error` saying why when it cannot (not a regular file, unreadable, out of memory).
    static std::unique_ptr<RecordingIo> OpenFile(const std::string& path, std::string& error);
    /// Reads `bytes`, which must outlive the RecordingIo; null when out of memory.
    static std::unique_ptr<RecordingIo> OfMemory(std::span<const std::uint8_t> bytes);

    ~RecordingIo() override;
    RecordingIo(const RecordingIo&) = delete;
    RecordingIo& operator=(const RecordingIo&) = delete;

    /// The context to set as AVFormatContext::pb (with AVFMT_FLAG_CUSTOM_IO).
    AVIOContext* Context() const { return m_io; }

    /// Reads a few bytes at `at`, filling no buffer: for small reads far apart, beside the
    /// demuxer's; false when they cannot all be read.
    bool ReadAt(std::int64_t at, std::span<std::uint8_t> to) override;

private:
    struct Input;
    explicit RecordingIo(std::unique_ptr<Input> input);
    static int Read(void* opaque, std::uint8_t* to, int size);
    static std::int64_t Seek(void* opaque, std::int64_t offset, int whence);

    std::unique_ptr<Input> m_input;
    AVIOContext* m_io = nullptr;
    std::int64_t m_at = 0;     // position of the next byte the demuxer reads
    std::int64_t m_size = -1;  // size of the input, -1 unknown
};

}  // namespace ovalith::measure
