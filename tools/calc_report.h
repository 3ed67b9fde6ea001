#pragma once
// How ovalith-calc words one calculation: plain text or a JSON object, and the
// days that fit on a disk.

#include <cstdint>
#include <optional>

#include "core/capacity.h"
#include "tools/output_buffer.h"

namespace ovalith::calc {

/// Largest disk size accepted, in GB.
inline constexpr std::int64_t kMaxDiskGb = 1'000'000'000'000'000;

/// Whole days of recording at `totalKbps` that fit on `diskGb` GB of 10^9 bytes (0 to
/// kMaxDiskGb); none when the bandwidth is 0 or less, where any number of days fits.
std::optional<std::int64_t> DaysOnDisk(std::int64_t diskGb, WideInt totalKbps);

/// Appends the three figures with their units, one a line, and the days on the disk if given.
void AppendTextReport(OutputBuffer& out, const CapacityResult& result,
                      std::optional<std::int64_t> diskGb);

/// Appends one JSON object (no line end): the inputs, the three figures and, with a disk,
/// "disk_days" (and "disk_gb" when `withDiskSize`).
void AppendJsonReport(OutputBuffer& out, const CapacityInputs& inputs, const CapacityResult& result,
                      std::optional<std::int64_t> diskGb, bool withDiskSize);

}  // namespace ovalith::calc
