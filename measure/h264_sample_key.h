#pragma once
// Whether an H.264 sample of an MP4/MOV recording is a key frame as FFmpeg 5.1's H.264
// parser marks the packet, told from its leading NAL units without reading the picture
// data: the length prefixes and headers of the NAL units before the first slice (whole
// only for the small ones that are not slices: parameter sets, SEI, delimiters) and the
// first bytes of that slice. Whatever the parser could read otherwise than this walk
// gives Unknown, never a guess.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ovalith::measure {

/// Bytes of a recording, read at any offset.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    /// Fills `to` with the bytes at `at`; false when they cannot all be read.
    virtual bool ReadAt(std::int64_t at, std::span<std::uint8_t> to) = 0;
};

/// What a sample's NAL units say of its packet's key flag.
enum class SampleKey {
    Key,      ///< its first slice is an IDR slice
    NotKey,   ///< its first slice is a P or B slice, and no recovery point precedes it
    Unknown,  ///< the parser might read it otherwise: count it from its packet
};

/// The NAL length prefix size of an avcC sample description (extradata starting with
/// version 1, at least 7 bytes); none for anything else.
std::optional<int> AvccNalLengthSize(std::span<const std::uint8_t> extradata);

/// Classifies samples of one H.264 stream, reusing its buffers from sample to sample.
class H264SampleKeys {
public:
    /// `nalLengthSize` from AvccNalLengthSize (1 to 4).
    explicit H264SampleKeys(int nalLengthSize) : m_nalLengthSize(nalLengthSize) {}

    /// The sample of `size` bytes at `pos` in `bytes`.
    SampleKey Classify(ByteReader& bytes, std::int64_t pos, std::int64_t size);

private:
    int m_nalLengthSize;
    std::vector<std::uint8_t> m_nal;   // a NAL unit as stored
    std::vector<std::uint8_t> m_rbsp;  // the same without emulation prevention bytes
};

}  // namespace ovalith::measure
