#pragma once
// Exact figures of one camera group in a site plan: bandwidth per camera and in total, the
// bytes one day and the whole retention take, and the storage in whole GB. Integers only:
// hours and percents are in hundredths, and bytes are counted in twentieths of a byte,
// the unit in which a day's recording is always a whole number (see kByteParts).

#include <cstdint>

#include "core/capacity.h"
#include "core/domain_limits.h"
#include "core/wide_int.h"

namespace ovalith::site {

/// Parts of a byte in which exact byte counts are kept. A day's bytes are
/// total kbit/s x 125 x 3600 x hours/100 x percent/10,000 = total x 9 x hours x percent / 20
/// with hours and percent in hundredths, so twentieths of a byte are always whole.
inline constexpr std::int64_t kByteParts = 20;

/// One camera group's inputs.
struct GroupInputs {
    std::int64_t mainKbps = 0;                            ///< main stream of one camera, kbit/s
    std::int64_t subKbps = 0;                             ///< sub stream of one camera, kbit/s
    std::int64_t audioKbps = 0;                           ///< audio of one camera, kbit/s
    std::int64_t cameras = kStartupInputs.cameraCount;    ///< cameras in the group, a count
    std::int64_t days = kStartupInputs.days;              ///< retention, days
    std::int32_t hoursHundredths = kFullDayHundredths;    ///< recorded per day, 1/100 hour
    std::int32_t eventHundredths = kFullShareHundredths;  ///< share of those hours, 1/100 %
};

/// One camera group's figures; all zero unless `valid`.
struct GroupFigures {
    bool valid = false;              ///< false when an input was outside its range
    std::int64_t perCameraKbps = 0;  ///< main + sub + audio of one camera, kbit/s
    std::int64_t totalKbps = 0;      ///< per camera x cameras, kbit/s
    WideInt dayParts = 0;            ///< bytes of one recorded day, in 1/kByteParts byte
    WideInt storageParts = 0;        ///< bytes of the whole retention, in 1/kByteParts byte
    WideInt storageGB = 0;           ///< storage in whole GB of 10^9 bytes, rounded down
};

/// Bytes of one day's recording at `totalKbps`, in 1/kByteParts byte, when `hoursHundredths`
/// of the day are recorded and `eventHundredths` of those: the one formula of every stored
/// byte, the dialog's (all day, 100 %) and the planner's. Exact and far from WideInt's
/// limits for any 64-bit total and 32-bit hours and share.
WideInt DayParts(WideInt totalKbps, std::int32_t hoursHundredths, std::int32_t eventHundredths);

/// Whole GB of 10^9 bytes in `parts` 1/kByteParts byte, truncated toward zero.
WideInt WholeGB(WideInt parts);

/// The main-stream figure the bitrate tables give for `inputs`, kbit/s (the dialog's
/// per-camera bandwidth).
std::int64_t TableMainKbps(const CapacityInputs& inputs);

/// The figures of one group. Every input outside its range (mainKbps 0..kMaxMainKbps,
/// subKbps 0..kMaxSubKbps, audioKbps 0..kMaxAudioKbps, cameras 1..kMaxGroupCameras, days
/// 0..kMaxGroupDays, hours 0..kFullDayHundredths, share 0..kFullShareHundredths) gives
/// figures with `valid` false. Within them nothing comes near the limits of WideInt
/// (storageParts < 2^107).
GroupFigures ComputeGroup(const GroupInputs& inputs);

}  // namespace ovalith::site
