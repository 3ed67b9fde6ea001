#pragma once
// The two fixed tables of base bitrates (kbit/s), indexed by resolution row
// and quality column.

#include <array>
#include <cstdint>

#include "core/domain_limits.h"
#include "core/modes.h"

namespace ovalith {

/// Base bitrates in kbit/s, stored row by row: row r, column c is element r * 6 + c.
using BitrateTable = std::array<std::int32_t, kResolutionRows * kQualityColumns>;

/// Base bitrates of H.264.
extern const BitrateTable kBitrateH264;
/// Base bitrates of H.265.
extern const BitrateTable kBitrateH265;

/// Base bitrate of a row and column: from kBitrateH264 for H264, otherwise from
/// kBitrateH265. A row outside 0..10 or a column outside 0..5 has no entry and gives 0.
std::int32_t BitrateFor(EncodeMode mode, std::int32_t row, std::int32_t column);

}  // namespace ovalith
