#pragma once
// The bytes a day of recording takes, exactly: the one formula of every stored byte, the
// dialog's storage (all day, 100 %) and each planned group's. Integers only: hours and
// percents are in hundredths, and bytes are counted in twentieths of a byte, the unit in
// which a day's recording is always a whole number (see kByteParts).

#include <cstdint>

#include "core/wide_int.h"

namespace ovalith::site {

/// Parts of a byte in which exact byte counts are kept. A day's bytes are
/// total kbit/s x 125 x 3600 x hours/100 x percent/10,000 = total x 9 x hours x percent / 20
/// with hours and percent in hundredths, so twentieths of a byte are always whole.
inline constexpr std::int64_t kByteParts = 20;

/// Bytes of one day's recording at `totalKbps`, in 1/kByteParts byte, when `hoursHundredths`
/// of the day are recorded and `eventHundredths` of those. Exact and far from WideInt's
/// limits for any 64-bit total and 32-bit hours and share.
WideInt DayParts(WideInt totalKbps, std::int32_t hoursHundredths, std::int32_t eventHundredths);

/// Whole GB of 10^9 bytes in `parts` 1/kByteParts byte, truncated toward zero.
WideInt WholeGB(WideInt parts);

}  // namespace ovalith::site
