#include "core/selection_rules.h"

#include <limits>

#include "core/domain_limits.h"

namespace ovalith {

std::int32_t MaxFrameRateFor(std::int32_t resolutionRow) {
    return resolutionRow <= kLastLowResolutionRow ? kMaxFrameRateLowRows : kMaxFrameRateHighRows;
}

std::int32_t CarryOverFrameRateIndex(std::int32_t previousIndex, std::int32_t newLength) {
    // Compared in 64 bits so that the extreme indices cannot overflow.
    const std::int64_t previous = previousIndex;
    const std::int64_t length = newLength;
    if (previous + 1 <= length) {
        return previousIndex;
    }
    if (length <= std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(length - 1);
}

}  // namespace ovalith
