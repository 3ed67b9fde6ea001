#include "core/day_bytes.h"

#include "core/domain_limits.h"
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

}  // namespace

WideInt DayParts(WideInt totalKbps, std::int32_t hoursHundredths, std::int32_t eventHundredths) {
    return totalKbps * kPartsPerKbitHourPercent * hoursHundredths * eventHundredths;
}

WideInt WholeGB(WideInt parts) { return parts / kPartsPerGB; }

}  // namespace ovalith::site
