#pragma once
// A plan: CSV whose first line names the columns (codec, standard, resolution, quality,
// cameras, fps, days, and optionally gop, name, kbps, sub_kbps, audio_kbps, hours,
// event_pct) in any order and case, separated by ',' or ';', with one camera group a row,
// and site rows for the site options (plan_reader.h: ovalith-calc's own output reads back).
// Each row is echoed with per_camera_kbps, total_kbps and storage_gb appended, followed by
// a "total" row and, with site options, the site figures (or the same as JSON). Rows
// stream through: memory does not grow with the number of rows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/group/group_figures.h"
#include "planning/output/plan_options.h"
#include "planning/site/site_figures.h"
#include "planning/text/line_reader.h"
#include "planning/text/output_buffer.h"

namespace ovalith::planning {

/// What a whole plan came to.
struct PlanSummary {
    PlanTotals totals;                       ///< sums over all groups
    std::optional<SiteSizing> site;          ///< the site sizing, with site options
    std::optional<SiteOptions> siteOptions;  ///< the options it was sized with
    bool extended = false;                   ///< the plan used a site-planning column or option
    /// The problem RunPlan gave is an output's, not the plan's: the results or the report's
    /// rows could not be written (a full disk, a missing temporary folder).
    bool outputFailed = false;
};

/// Reads a whole plan from `lines` and writes its report to `out`, sized with the plan's site
/// rows and `options.site`, which wins over them option by option. Returns an empty text on
/// success, otherwise one message naming `source` and the line, and what is allowed (or,
/// with `summary->outputFailed` set, what could not be written); the output written so far
/// is then incomplete and must be discarded by the caller.
std::string RunPlan(LineReader& lines, std::string_view source, const PlanOptions& options,
                    OutputBuffer& out, PlanSummary* summary = nullptr);

}  // namespace ovalith::planning
