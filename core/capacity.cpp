#include "core/capacity.h"

#include <limits>

#include "core/bitrate_tables.h"

namespace {

// Every intermediate is held in 128 bits, wide enough for the largest product any
// 32-bit fields can form (|days| * |total| * 86,400 < 2^111), so nothing wraps and
// the figures are the true quotients. Only the final values are narrowed.
__extension__ typedef __int128 Wide;

template <typename T>
T Saturate(Wide value) {
    if (value > static_cast<Wide>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    if (value < static_cast<Wide>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    return static_cast<T>(value);
}

constexpr Wide kSecondsPerDay = 86'400;
constexpr Wide kKbitPerGB = 8'000'000;

}  // namespace

CapacityResult ComputeCapacity(const CapacityInputs& inputs) {
    const Wide reference = ReferenceFrameRateFor(inputs.videoStandard);
    const Wide rate = BitrateFor(inputs.encodeMode, inputs.resolution, inputs.quality);
    const Wide gop = inputs.gop;
    const Wide numerator = (Wide{inputs.frameRate} * gop + 10) * rate;
    // gop * 25 + 10 and gop * 30 + 10 are never zero for a whole gop, and the wide
    // product cannot wrap into zero, so this division is always defined.
    const Wide denominator = gop * reference + 10;

    CapacityResult result;
    result.perCameraKbps = Saturate<std::int32_t>(numerator / denominator);
    // The total multiplies the per-camera figure as shown, after its truncation.
    result.totalKbps =
        Saturate<std::int64_t>(Wide{result.perCameraKbps} * Wide{inputs.cameraCount});
    const Wide product = Wide{inputs.days} * Wide{result.totalKbps} * kSecondsPerDay;
    result.storageGB = Saturate<std::int64_t>(product / kKbitPerGB);
    return result;
}
