#include "core/site_plan.h"

#include "core/units.h"

namespace ovalith::site {
namespace {

// 125 bytes per kbit x 3600 s per hour / 100 (hours in hundredths) / 10,000 (percent in
// hundredths) = 9 / 20: the factor is 9 in twentieths of a byte.
constexpr std::int64_t kPartsPerKbitHourPercent =
    kBytesPerKbit * kSecondsPerHour * kByteParts / (100 * kWholeHundredths);
static_assert(kBytesPerKbit * kSecondsPerHour * kByteParts % (100 * kWholeHundredths) == 0);
constexpr std::int64_t kPartsPerGB = kByteParts * kGB;
// All day is the whole day: the dialog's storage is this arithmetic at kFullDayHundredths.
static_assert(kFullDayHundredths / 100 * kSecondsPerHour == kSecondsPerDay);

template <typename T, typename U>
bool Within(T value, U low, U high) {
    return value >= low && value <= high;
}

bool InRange(const GroupInputs& in) {
    return Within(in.mainKbps, std::int64_t{0}, kMaxMainKbps) &&
           Within(in.subKbps, std::int64_t{0}, kMaxSubKbps) &&
           Within(in.audioKbps, std::int64_t{0}, kMaxAudioKbps) &&
           Within(in.cameras, std::int64_t{1}, kMaxGroupCameras) &&
           Within(in.days, std::int64_t{0}, kMaxGroupDays) &&
           Within(in.hoursHundredths, 0, kFullDayHundredths) &&
           Within(in.eventHundredths, 0, kFullShareHundredths);
}

}  // namespace

WideInt DayParts(WideInt totalKbps, std::int32_t hoursHundredths, std::int32_t eventHundredths) {
    return totalKbps * kPartsPerKbitHourPercent * hoursHundredths * eventHundredths;
}

WideInt WholeGB(WideInt parts) { return parts / kPartsPerGB; }

std::int64_t TableMainKbps(const CapacityInputs& inputs) {
    return ComputeCapacity(inputs).perCameraKbps;
}

GroupFigures ComputeGroup(const GroupInputs& in) {
    GroupFigures out;
    if (!InRange(in)) {
        return out;
    }
    out.valid = true;
    out.perCameraKbps = in.mainKbps + in.subKbps + in.audioKbps;  // below 2^28
    out.totalKbps = out.perCameraKbps * in.cameras;               // below 2^48
    // Below 2^48 x 9 x 2400 x 10,000 < 2^76, and times the days below 2^107.
    out.dayParts = DayParts(out.totalKbps, in.hoursHundredths, in.eventHundredths);
    out.storageParts = out.dayParts * in.days;
    out.storageGB = WholeGB(out.storageParts);
    return out;
}

}  // namespace ovalith::site
