#pragma once
// A plan: CSV whose first line names the columns (codec, standard, resolution, quality,
// cameras, fps, days, and optionally gop, name, kbps, sub_kbps, audio_kbps, hours,
// event_pct) in any order and case, separated by ',' or ';', with one camera group a row.
// Each row is echoed with per_camera_kbps, total_kbps and storage_gb appended, followed by
// a "total" row and, with site options, the site figures (or the same as JSON). Rows
// stream through: memory does not grow with the number of rows unless the groups are kept
// for an HTML report.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/group_figures.h"
#include "tools/line_reader.h"
#include "tools/output_buffer.h"
#include "tools/site_figures.h"
#include "tools/site_options.h"

namespace ovalith::calc {

/// One group as an HTML report shows it.
struct KeptGroup {
    GroupInputs inputs;    ///< its inputs (the name points into `name`)
    std::string name;      ///< its label
    GroupFigures figures;  ///< its figures
};

/// How a plan is reported.
struct PlanOptions {
    bool json = false;                       ///< JSON instead of CSV
    std::optional<std::int64_t> diskGb;      ///< adds disk_days when given
    std::optional<std::string_view> gop;     ///< GOP for a plan without a gop column (else 2)
    const SiteOptions* site = nullptr;       ///< site sizing, when any site option is given
    std::vector<KeptGroup>* keep = nullptr;  ///< receives every group when not null
};

/// What a whole plan came to.
struct PlanSummary {
    PlanTotals totals;                ///< sums over all groups
    std::optional<SiteFigures> site;  ///< the site sizing, with site options
    bool extended = false;            ///< the plan used a site-planning column or option
};

/// Reads a whole plan from `lines` and writes its report to `out`. Returns an empty text on
/// success, otherwise one message naming `source` and the line, and what is allowed; the
/// output written so far is then incomplete and must be discarded by the caller.
std::string RunPlan(LineReader& lines, std::string_view source, const PlanOptions& options,
                    OutputBuffer& out, PlanSummary* summary = nullptr);

}  // namespace ovalith::calc
