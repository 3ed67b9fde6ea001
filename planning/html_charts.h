#pragma once
// The two charts of the HTML report, as inline SVG: storage per group as bars, and the
// days an array of the chosen level holds against its disk count.

#include <string>
#include <vector>

#include "planning/plan_options.h"
#include "planning/site_figures.h"

namespace ovalith::planning {

/// Horizontal bars of storage_gb, largest groups first; past `shown` bars the rest are
/// summed into one last bar.
std::string StorageBarsSvg(const std::vector<KeptGroup>& groups, std::size_t shown = 24);

/// Columns of days held against disk count, the chosen count marked; empty when there is
/// nothing to draw.
std::string RetentionSvg(const SiteSizing& site);

}  // namespace ovalith::planning
