#include "core/site_plan.h"

namespace ovalith::site {
namespace {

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
