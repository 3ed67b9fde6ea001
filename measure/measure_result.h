#pragma once
// What a measurement of a recording or a live stream found, as plain values: no media
// library's types. Rates are bits per second rounded down, and kbit/s rounded up (the
// figure a plan uses, so storage is never undersized); shares and ratios in hundredths,
// rounded down.

#include <cstdint>
#include <string>
#include <vector>

namespace ovalith::measure {

/// The packet figures of one stream, exact from its bytes and time stamps.
struct StreamFigures {
    std::int64_t packets = 0;        ///< packets (frames) counted
    std::int64_t bytes = 0;          ///< their bytes
    std::int64_t durationMs = 0;     ///< duration from the time stamps, milliseconds rounded down
    std::int64_t meanBps = 0;        ///< bytes x 8 / duration, bit/s rounded down
    std::int64_t meanKbps = 0;       ///< the same in kbit/s, rounded up
    std::int64_t fpsX100 = 0;        ///< packets / duration, hundredths rounded down
    std::int64_t windowSeconds = 0;  ///< length of a window
    std::int64_t windows = 0;        ///< windows the busiest and percentile figures come from
    bool wholeWindows = false;       ///< false when the stream is shorter than one window, which
                                     ///< is then the whole stream (busiest = p95 = mean)
    std::int64_t peakBps = 0;        ///< the busiest window, bit/s rounded down
    std::int64_t peakKbps = 0;       ///< the same in kbit/s, rounded up
    std::int64_t p95Bps = 0;         ///< the 95th percentile (nearest rank) of the windows, bit/s
    std::int64_t p95Kbps = 0;        ///< the same in kbit/s, rounded up
    std::int64_t peakOverMeanX100 = 0;  ///< busiest window over mean, hundredths
    std::int64_t keyFrames = 0;         ///< key frames counted
    std::int64_t keyShareX100 = 0;      ///< key frames' share of the bytes, 1/100 percent
    std::int64_t gops = 0;              ///< GOPs the GOP figures come from (0: no key frame)
    std::int64_t gopMeanX100 = 0;       ///< mean GOP length in frames, hundredths
    std::int64_t gopLongest = 0;        ///< longest GOP in frames
    std::int64_t jumps = 0;      ///< time stamp jumps over time not recorded (window_stats.h)
    std::int64_t skippedMs = 0;  ///< the time they skip, milliseconds rounded down; not in the
                                 ///< duration

    friend bool operator==(const StreamFigures&, const StreamFigures&) = default;
};

/// One video stream of a source.
struct VideoStream {
    std::string codec;      ///< codec name, such as "h264" or "hevc"
    int width = 0;          ///< pixels, 0 when unknown
    int height = 0;         ///< pixels, 0 when unknown
    StreamFigures figures;  ///< what its packets gave
};

/// One audio stream of a source.
struct AudioStream {
    std::string codec;      ///< codec name, such as "aac"
    StreamFigures figures;  ///< what its packets gave (the window figures are unused)
};

/// Everything measured of one source, or why it could not be.
struct SourceResult {
    std::string shown;               ///< the source as it may be shown: without credentials
    std::string planName;            ///< the source's name for a plan row
    std::string error;               ///< why it could not be measured; empty when it was
    std::string container;           ///< the container format's name
    std::vector<VideoStream> video;  ///< its video streams, in stream order
    std::vector<AudioStream> audio;  ///< its audio streams, in stream order
    bool complete = true;    ///< false when the source stopped before its end or the time asked
    std::string stopReason;  ///< why it stopped early, when it did
    std::int64_t askedSeconds = 0;  ///< seconds asked for (0: the whole file)
    std::int64_t declaredMs = 0;    ///< duration the container declares, 0 when it declares none
    bool fromIndex = false;  ///< counted from the recording's sample index, its samples unread
    std::vector<std::string> notes;  ///< what the figures leave out or join, in plain words
};

}  // namespace ovalith::measure
