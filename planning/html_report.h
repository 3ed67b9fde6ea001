#pragma once
// The HTML report of a plan or a single calculation: one self-contained page (inline
// CSS and SVG, no script, nothing fetched) with the groups, the totals, the site sizing
// and its assumptions, any warning, and two charts; laid out to print on A4.

#include <string>
#include <string_view>
#include <vector>

#include "planning/group_figures.h"
#include "planning/plan_options.h"
#include "planning/site_figures.h"
#include "planning/site_options.h"

namespace ovalith::planning {

/// Everything the report shows.
struct ReportData {
    std::string_view source;               ///< the plan's name, or "options"
    const std::vector<KeptGroup>& groups;  ///< every group in plan order
    PlanTotals totals;                     ///< sums over the groups
    const SiteOptions* options;            ///< site options, null when none was given
    const SiteSizing* site;                ///< the site sizing, null when none was given
};

/// The whole page.
std::string RenderHtmlReport(const ReportData& data);

/// Writes the page to `path` whole or not at all through platform's file replacement
/// (only a regular file or a new name is replaced, a read-only one is refused, mode and
/// owner are kept); returns the problem ("\"PATH\" is a folder"), or an empty text.
std::string WriteHtmlReport(const std::string& path, const ReportData& data);

}  // namespace ovalith::planning
