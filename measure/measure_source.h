#pragma once
// Measuring recordings and live streams with FFmpeg's demuxers: packets are read, never
// decoded, and counted by WindowStats. No FFmpeg type appears here.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "measure/measure_limits.h"
#include "measure/measure_result.h"

namespace ovalith::measure {

/// How a source is measured.
struct MeasureOptions {
    std::optional<std::int64_t> seconds;  ///< limit; absent: files whole, live streams 60 s
    std::int64_t windowSeconds = kDefaultWindowSeconds;    ///< length of a window
    std::int64_t timeoutSeconds = kDefaultTimeoutSeconds;  ///< longest wait for any answer
    bool readEveryPacket = false;  ///< never count a recording from its sample index
};

/// Measures one file or stream URL. Never throws for a bad source: `error` says what went
/// wrong, naming nothing of its credentials.
SourceResult MeasureSource(const std::string& source, const MeasureOptions& options);

/// Measures bytes held in memory as if they were a file named `name`.
SourceResult MeasureBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                          const MeasureOptions& options);

}  // namespace ovalith::measure
