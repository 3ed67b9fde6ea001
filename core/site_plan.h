#pragma once
// Exact figures of one camera group in a site plan: bandwidth per camera and in total, the
// bytes one day and the whole retention take (core/day_bytes.h), and the storage in whole
// GB. Integers only: hours and percents are in hundredths, bytes in 1/kByteParts byte.

#include <cstdint>

#include "core/capacity.h"
#include "core/day_bytes.h"
#include "core/domain_limits.h"
#include "core/wide_int.h"

namespace ovalith::site {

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
