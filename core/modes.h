#pragma once
// The two enumerations behind the encode-mode and video-standard lists.
// Every decision on them asks only whether a value is the first enumerator;
// any other value, in range or not, takes the data of the second.

#include <cstdint>

namespace ovalith {

/// Encoding mode; its value is the index of the encode-mode list and selects the bitrate table.
enum class EncodeMode : std::int32_t { H264 = 0, H265 = 1 };

/// Video standard; its value is the index of the video-standard list.
enum class VideoStandard : std::int32_t { PAL = 0, NTSC = 1 };

/// Frame rate at which the table bitrates apply: 25 for PAL, 30 for any other value.
constexpr std::int32_t ReferenceFrameRateFor(VideoStandard standard) {
    return standard == VideoStandard::PAL ? 25 : 30;
}

}  // namespace ovalith
