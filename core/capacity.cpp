#include "core/capacity.h"

#include <limits>

#include "core/bitrate_tables.h"

namespace {

// Wide enough for the largest product any 32-bit fields can form
// (|days| * |total| * 86,400 < 2^111), so nothing wraps and the figures are the true
// quotients. Only the final values are narrowed, saturating at their limits.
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

// Within these bounds every product below fits in 64 bits, which covers every input the
// lists produce; beyond them the 128-bit path gives the same exact figures, only slower.
constexpr std::int64_t kNarrowRateFactor = std::int64_t{1} << 20;
// |frameRate * gop + 10| < 2^14 + 10 and a table rate below 2^14 keep the numerator
// below 2^29, inside 32 bits.
constexpr std::int64_t kShortRateFactor = std::int64_t{1} << 7;
constexpr std::int64_t kShortRate = std::int64_t{1} << 14;
constexpr std::int64_t kNarrowTotal = std::int64_t{1} << 26;

bool Within(std::int64_t value, std::int64_t bound) { return value < bound && value > -bound; }

std::int32_t PerCameraKbps(const CapacityInputs& in) {
    const std::int64_t reference = ReferenceFrameRateFor(in.videoStandard);
    const std::int64_t rate = BitrateFor(in.encodeMode, in.resolution, in.quality);
    // gop * 25 + 10 and gop * 30 + 10 are never zero for a whole gop, and neither
    // computation wraps, so the divisor is never zero.
    // Every input the lists produce takes the 32-bit path: its division is the cheapest,
    // and plans of a million rows spend a good part of their time here.
    if (Within(in.frameRate, kShortRateFactor) && Within(in.gop, kShortRateFactor) &&
        rate < kShortRate) {
        const std::int32_t numerator =
            (in.frameRate * in.gop + 10) * static_cast<std::int32_t>(rate);
        return numerator / (in.gop * static_cast<std::int32_t>(reference) + 10);
    }
    if (Within(in.frameRate, kNarrowRateFactor) && Within(in.gop, kNarrowRateFactor)) {
        const std::int64_t numerator = (std::int64_t{in.frameRate} * in.gop + 10) * rate;
        return Saturate<std::int32_t>(numerator / (std::int64_t{in.gop} * reference + 10));
    }
    const Wide numerator = (Wide{in.frameRate} * in.gop + 10) * rate;
    return Saturate<std::int32_t>(numerator / (Wide{in.gop} * reference + 10));
}

std::int64_t StorageGB(std::int32_t days, std::int64_t totalKbps) {
    // days * total * 86,400 / 8,000,000 is days * total * 27 / 2,500: the same quotient,
    // truncated the same way, with smaller products.
    if (Within(totalKbps, kNarrowTotal)) {
        return std::int64_t{days} * totalKbps * 27 / 2500;
    }
    return Saturate<std::int64_t>(Wide{days} * Wide{totalKbps} * kSecondsPerDay / kKbitPerGB);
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
