#pragma once
// The domain's limits and list lengths, each defined once: the dialog, the planner, the
// command line's help and the tests all take them from here. The start-up inputs are the defaults
// of CapacityInputs (core/capacity.h).

#include <cstdint>
#include <limits>

#include "core/units.h"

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

// The site planner's limits: a camera group, and the site options.
namespace site {

/// Most cameras in one group.
inline constexpr std::int64_t kMaxGroupCameras = 1'000'000;
/// Largest measured main-stream bitrate of one camera, kbit/s.
inline constexpr std::int64_t kMaxMainKbps = 100'000'000;
/// Largest sub-stream bitrate of one camera, kbit/s.
inline constexpr std::int64_t kMaxSubKbps = 100'000'000;
/// Largest audio bitrate of one camera, kbit/s.
inline constexpr std::int64_t kMaxAudioKbps = 10'000;
/// Recorded hours per day when a group names none: all day, in hundredths of an hour.
inline constexpr std::int32_t kFullDayHundredths = 2400;
/// Event share when a group names none: everything, in hundredths of a percent.
inline constexpr std::int32_t kFullShareHundredths = kWholeHundredths;
/// Largest retention in days.
inline constexpr std::int64_t kMaxGroupDays = kMaxDays;

/// Largest overhead, protocol overhead or headroom, in hundredths of a percent (1000 %).
inline constexpr std::int32_t kMaxAllowanceHundredths = 100'000;
/// Largest free-space reserve, in hundredths of a percent (just below 100 %).
inline constexpr std::int32_t kMaxReserveHundredths = 9'999;
/// Share of a link above which the network load is flagged, by default: 70 %.
inline constexpr std::int32_t kDefaultLinkLimitHundredths = 7'000;
/// Largest disk size, bytes (1,000,000 TB).
inline constexpr std::int64_t kMaxDiskBytes = 1'000'000'000'000'000'000;
/// Most disks in one array, hot spares included.
inline constexpr std::int64_t kMaxDisks = 1'000'000'000;
/// Most RAID groups of an array of a grouped level (core/raid_levels.h).
inline constexpr std::int64_t kMaxRaidGroups = 1'000'000;
/// Largest disk of --disk-gb, in GB.
inline constexpr std::int64_t kMaxDiskGb = 1'000'000'000'000'000;
/// RAID groups of an array of a grouped level when none are given.
inline constexpr std::int64_t kDefaultRaidGroups = 2;

// The ranges the site options take: narrower than what the arithmetic holds, wide enough
// for any real site.

/// Largest disk --disk-tb takes, TB (its smallest is 0.001 TB).
inline constexpr std::int64_t kMaxOptionDiskTb = 1'000;
/// Most hot-spare disks --hot-spares takes.
inline constexpr std::int64_t kMaxOptionHotSpares = 1'000;
/// Fewest RAID groups --raid-groups takes.
inline constexpr std::int64_t kMinOptionRaidGroups = 2;
/// Most RAID groups --raid-groups takes.
inline constexpr std::int64_t kMaxOptionRaidGroups = 1'000;
/// Largest inbound limit of one recorder, Mbit/s.
inline constexpr std::int64_t kMaxRecorderMbps = 1'000'000;
/// Most disks one recorder holds.
inline constexpr std::int64_t kMaxRecorderBays = 1'000;
/// Largest capacity of one network link, Mbit/s.
inline constexpr std::int64_t kMaxLinkMbps = 10'000'000;

}  // namespace site

}  // namespace ovalith
