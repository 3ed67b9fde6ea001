#pragma once
// Rules that keep the frame-rate list consistent with the chosen resolution.

#include <cstdint>

namespace ovalith {

/// Length N of the frame-rate list for a resolution row (rates 1..N): 30 for rows 1 and
/// below (CIF, D1), 25 for every other row, whatever the video standard.
std::int32_t MaxFrameRateFor(std::int32_t resolutionRow);

/// Index to select in a rebuilt frame-rate list of length `newLength`: the previous index
/// when its rate is still offered (previous + 1 <= newLength), otherwise newLength - 1.
std::int32_t CarryOverFrameRateIndex(std::int32_t previousIndex, std::int32_t newLength);

}  // namespace ovalith
