#pragma once
// The bytes of a recording, handed to FFmpeg's demuxers as custom I/O: a file (opened by
// FFmpeg's own protocols, so names and errors are FFmpeg's) or bytes in memory, read
// through one large buffer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct AVIOContext;
struct AVIOInterruptCB;

namespace ovalith::measure {

/// Custom I/O for one recording; owns its AVIOContext.
class RecordingIo {
public:
    /// Opens `url` for reading; null with `error` set to FFmpeg's error code when it cannot.
    static std::unique_ptr<RecordingIo> OpenUrl(const std::string& url,
                                                const AVIOInterruptCB& interrupt, int& error);
    /// Reads `bytes`, which must outlive the RecordingIo; null when out of memory.
    static std::unique_ptr<RecordingIo> OfMemory(std::span<const std::uint8_t> bytes);

    ~RecordingIo();
    RecordingIo(const RecordingIo&) = delete;
    RecordingIo& operator=(const RecordingIo&) = delete;

    /// The context to set as AVFormatContext::pb (with AVFMT_FLAG_CUSTOM_IO).
    AVIOContext* Context() const { return m_io; }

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
