#pragma once
// The defaults and bounds of a measurement's options, shared by its front ends and its help,
// and the longest gap in time stamps that still counts as recorded time.

#include <cstdint>

namespace ovalith::measure {

/// Seconds a live stream is measured unless told otherwise.
inline constexpr std::int64_t kDefaultLiveSeconds = 60;
/// Default length of a window, seconds.
inline constexpr std::int64_t kDefaultWindowSeconds = 60;
/// Default wait for a source to answer, seconds.
inline constexpr std::int64_t kDefaultTimeoutSeconds = 10;
/// Shortest time limit, window and wait, seconds.
inline constexpr std::int64_t kMinSeconds = 1;
/// Longest time limit, seconds (a year).
inline constexpr std::int64_t kMaxSeconds = 31'536'000;
/// Longest window, seconds (a day).
inline constexpr std::int64_t kMaxWindowSeconds = 86'400;
/// Longest wait for an answer, seconds.
inline constexpr std::int64_t kMaxTimeoutSeconds = 3'600;

/// Longest gap, seconds, between the end of one packet and the time stamp of the next that
/// counts as recorded time; a longer one is a jump (window_stats.h).
inline constexpr std::int64_t kMaxGapSeconds = 10;

}  // namespace ovalith::measure
