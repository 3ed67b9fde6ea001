#pragma once
// The bytes of a recording, handed to FFmpeg's demuxers as custom I/O: a file (opened by
// FFmpeg's own protocols, so names and errors are FFmpeg's) or bytes in memory, read
// through one large buffer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "planning/measure/h264_sample_key.h"

struct AVIOContext;
struct AVIOInterruptCB;

namespace ovalith::measure {

/// Custom I/O for one recording; owns its AVIOContext.
class RecordingIo final : public ByteReader {
public:
    /// Opens `url` for reading; null with `error` set to FFmpeg's error code when it cannot.
    static std::unique_ptr<RecordingIo> OpenUrl(const std::string& url,
                                                const AVIOInterruptCB& interrupt, int& error);
    /// Reads `bytes`, which must outlive the RecordingIo; null when out of memory.
    static std::unique_ptr<RecordingIo> OfMemory(std::span<const std::uint8_t> bytes);

    ~RecordingIo() override;
    RecordingIo(const RecordingIo&) = delete;
    RecordingIo& operator=(const RecordingIo&) = delete;

    /// The context to set as AVFormatContext::pb (with AVFMT_FLAG_CUSTOM_IO).
    AVIOContext* Context() const { return m_io; }

    /// Reads a few bytes at `at` of a local file or of memory, filling no buffer: for small
    /// reads far apart, beside the demuxer's; false for other inputs.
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
