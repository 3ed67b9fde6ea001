#pragma once
// A plan: CSV whose first line names the columns codec, standard, resolution,
// quality, cameras, fps, days and optionally gop, in any order, with one camera
// group a row. Each row is echoed with per_camera_kbps, total_kbps and
// storage_gb appended, followed by a "total" row (or the same as JSON). Rows
// stream through: memory does not grow with the number of rows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/line_reader.h"
#include "tools/output_buffer.h"

namespace ovalith::calc {

/// How a plan is reported.
struct PlanOptions {
    bool json = false;                    ///< JSON instead of CSV
    std::optional<std::int64_t> diskGb;   ///< adds disk_days when given
    std::optional<std::string_view> gop;  ///< GOP for a plan without a gop column (else 2)
};

/// Reads a whole plan from `lines` and writes its report to `out`. Returns an empty text on
/// success, otherwise one message naming `source` and the line, and what is allowed; the
/// output written so far is then incomplete and must be discarded by the caller.
std::string RunPlan(LineReader& lines, std::string_view source, const PlanOptions& options,
                    OutputBuffer& out);

}  // namespace ovalith::calc
