#include "core/capacity.h"

#include <array>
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

// Division by gop * F + 10 as a multiply and a shift, for the GOP range 1..30 and the
// frame rates 1..127 that every dialog and plan input falls in; million-row plans spend a
// good part of their time in this one division. With d < 2^10 and m = ceil(2^36 / d),
// (n * m) >> 36 equals n / d for every 0 <= n < 2^26: the error n * (m * d - 2^36) /
// (d * 2^36) stays below 2^-10, less than the 1/d that the fraction of n / d leaves.
constexpr int kReciprocalShift = 36;
constexpr std::int32_t kReciprocalMaxGop = 30;
constexpr std::int32_t kReciprocalMaxFrameRate = 127;

constexpr auto kReciprocals = [] {
    std::array<std::array<std::uint64_t, kReciprocalMaxGop + 1>, 2> table{};
    for (std::size_t pal = 0; pal < 2; ++pal) {  // index 1: PAL, reference 25
        const std::uint64_t reference = pal == 0 ? 30 : 25;
        for (std::uint64_t gop = 1; gop <= kReciprocalMaxGop; ++gop) {
            const std::uint64_t divisor = gop * reference + 10;
            table[pal][gop] = ((std::uint64_t{1} << kReciprocalShift) + divisor - 1) / divisor;
        }
    }
    return table;
}();

std::int32_t PerCameraKbps(const CapacityInputs& in) {
    const std::int64_t reference = ReferenceFrameRateFor(in.videoStandard);
    const std::int64_t rate = BitrateFor(in.encodeMode, in.resolution, in.quality);
    // gop * 25 + 10 and gop * 30 + 10 are never zero for a whole gop, and neither
    // computation wraps, so the divisor is never zero.
    if (in.frameRate >= 1 && in.frameRate <= kReciprocalMaxFrameRate && in.gop >= 1 &&
        in.gop <= kReciprocalMaxGop && rate < kShortRate) {
        const auto numerator = static_cast<std::uint64_t>((in.frameRate * in.gop + 10) * rate);
        const std::uint64_t reciprocal = kReciprocals[reference == 25 ? 1 : 0][in.gop];
        return static_cast<std::int32_t>((numerator * reciprocal) >> kReciprocalShift);
    }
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
