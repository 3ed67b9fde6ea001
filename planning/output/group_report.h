#pragma once
// How ovalith-calc words one camera group: plain text or a JSON object, and the days
// that fit on a disk.

#include <cstdint>
#include <optional>

#include "planning/group/group_fields.h"
#include "planning/group/group_figures.h"
#include "planning/text/output_buffer.h"
#include "planning/text/report_texts.h"

namespace ovalith::planning {

/// Whole days of recording at `dayParts` (1/site::kByteParts byte) a day that fit on
/// `diskGb` GB of 10^9 bytes (0 to site::kMaxDiskGb); none when nothing is recorded, where any
/// number of days fits.
std::optional<WideInt> DaysOnDisk(std::int64_t diskGb, WideInt dayParts);

/// Appends the figures with their units, one a line, and the days on the disk if given;
/// `extended` adds the group's name and the recorded share of the day; the words are in the
/// language of `texts`.
void AppendTextReport(OutputBuffer& out, const CameraGroup& group, const GroupFigures& figures,
                      std::optional<std::int64_t> diskGb, bool extended,
                      const ReportTexts& texts = ReportTexts());

/// Appends one JSON object (no line end): the inputs, the figures and, with a disk,
/// "disk_days" (and "disk_gb" when `withDiskSize`). `extended` adds the site-planning
/// inputs, with null for table inputs that a measured bitrate makes unused; `members`, when
/// not empty, is further "key":value text added at the end of the object.
void AppendJsonReport(OutputBuffer& out, const CameraGroup& group, const GroupFigures& figures,
                      std::optional<std::int64_t> diskGb, bool withDiskSize, bool extended,
                      std::string_view members = {});

}  // namespace ovalith::planning
