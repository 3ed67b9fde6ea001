#include "core/capacity.h"

#include "core/bitrate_tables.h"
#include "core/day_bytes.h"
#include "core/domain_limits.h"
#include "core/wide_int.h"

namespace ovalith {
namespace {

// Every product below is formed in 128 bits: the largest that any 32-bit fields can form
// fits, so nothing wraps and each figure is the true quotient. Only the final values are
// narrowed, saturating at their limits.

std::int32_t PerCameraKbps(const CapacityInputs& in) {
    const WideInt reference = ReferenceFrameRateFor(in.videoStandard);
    const WideInt rate = BitrateFor(in.encodeMode, in.resolution, in.quality);
    // gop * 25 + 10 and gop * 30 + 10 are never zero for a whole gop, and in 128 bits
    // neither wraps, so the divisor is never zero.
    const WideInt numerator = (WideInt{in.frameRate} * in.gop + 10) * rate;
    return SaturateTo<std::int32_t>(numerator / (WideInt{in.gop} * reference + 10));
}

// The storage is the planner's group arithmetic at all day and 100 %: one formula. The
// dialog takes any 32-bit day count, negative ones too (|days| x |total| x 2.16 x 10^8
// parts < 2^121), where a planned group refuses what is out of its range; the figure is
// the same exact quotient either way, saturated only when it is narrowed.
std::int64_t StorageGB(std::int32_t days, std::int64_t totalKbps) {
    const WideInt day =
        site::DayParts(totalKbps, site::kFullDayHundredths, site::kFullShareHundredths);
    return SaturateTo<std::int64_t>(site::WholeGB(day * days));
}

}  // namespace

CapacityResult ComputeCapacity(const CapacityInputs& inputs) {
    CapacityResult result;
    result.perCameraKbps = PerCameraKbps(inputs);
    // The total multiplies the per-camera figure as shown, after its truncation; the
    // product of two 32-bit values always fits in 64 bits.
    result.totalKbps = std::int64_t{result.perCameraKbps} * inputs.cameraCount;
    result.storageGB = StorageGB(inputs.days, result.totalKbps);
    return result;
}

}  // namespace ovalith
