#pragma once
// The domain's limits and list lengths, each defined once: the dialog, the command line
// and the tests all take them from here. The start-up inputs are the defaults of
// CapacityInputs (core/capacity.h).

#include <cstdint>
#include <limits>

namespace ovalith {

/// Number of resolution rows of a bitrate table (entries of the resolution list).
inline constexpr std::int32_t kResolutionRows = 11;
/// Number of quality columns of a bitrate table (entries of the quality list).
inline constexpr std::int32_t kQualityColumns = 6;

/// Length of the camera-count list ("1" to "32").
inline constexpr std::int32_t kCameraCountEntries = 32;
/// Fewest cameras of an installation.
inline constexpr std::int32_t kMinCameras = 1;
/// Most cameras the dialog offers: the last entry of the camera-count list.
inline constexpr std::int32_t kMaxCameras = kCameraCountEntries;

/// Lowest frame rate offered, frames per second.
inline constexpr std::int32_t kMinFrameRate = 1;
/// Last resolution row (D1) whose frame-rate list runs to kMaxFrameRateLowRows.
inline constexpr std::int32_t kLastLowResolutionRow = 1;
/// Highest frame rate offered for rows up to kLastLowResolutionRow, frames per second.
inline constexpr std::int32_t kMaxFrameRateLowRows = 30;
/// Highest frame rate offered for the rows above kLastLowResolutionRow, frames per second.
inline constexpr std::int32_t kMaxFrameRateHighRows = 25;

/// Smallest GOP factor the GOP field accepts.
inline constexpr std::int32_t kMinGop = 1;
/// Largest GOP factor the GOP field accepts.
inline constexpr std::int32_t kMaxGop = 30;

/// Largest recording period in days: any 32-bit count is a valid input.
inline constexpr std::int32_t kMaxDays = std::numeric_limits<std::int32_t>::max();

}  // namespace ovalith
