#pragma once
// The capacity formula: per-camera bandwidth, total bandwidth and storage of
// one camera installation.

#include <cstdint>

#include "core/modes.h"

namespace ovalith {

/// The eight inputs of ComputeCapacity; the default values are the dialog's start-up inputs,
/// defined here and nowhere else.
struct CapacityInputs {
    EncodeMode encodeMode = EncodeMode::H264;          ///< selects the bitrate table
    VideoStandard videoStandard = VideoStandard::PAL;  ///< selects the reference frame rate
    std::int32_t resolution = 0;                       ///< bitrate-table row, 0..10
    std::int32_t quality = 2;                          ///< bitrate-table column, 0..5
    std::int32_t cameraCount =
        1;  ///< 1..kMaxCameras in the dialog, ..site::kMaxGroupCameras planned
    std::int32_t frameRate = 25;  ///< 1..MaxFrameRateFor(resolution)
    std::int32_t days = 7;        ///< recording period, any value
    std::int32_t gop = 2;         ///< GOP factor, kMinGop..kMaxGop

    friend bool operator==(const CapacityInputs&, const CapacityInputs&) = default;
};

/// The dialog's inputs at start-up.
inline constexpr CapacityInputs kStartupInputs{};

/// The three figures of ComputeCapacity.
struct CapacityResult {
    std::int32_t perCameraKbps = 0;  ///< bandwidth of one camera, kbit/s
    std::int64_t totalKbps = 0;      ///< bandwidth of all cameras, kbit/s
    std::int64_t storageGB = 0;      ///< storage for the period, whole GB of 10^9 bytes

    friend bool operator==(const CapacityResult&, const CapacityResult&) = default;
};

/// Computes the three figures. Every division truncates toward zero. Exact for every
/// in-range input and for every 32-bit day count; for fields outside their ranges the
/// figures are computed without wrapping and saturate at the limits of their types.
/// Pure, allocation-free, never traps.
CapacityResult ComputeCapacity(const CapacityInputs& inputs);

}  // namespace ovalith
