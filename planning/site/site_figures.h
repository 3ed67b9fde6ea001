#pragma once
// The site sizing of a plan or a single calculation, as every output prints it: the
// storage needed, the disk array that holds it, the recorders and the network load. The
// arithmetic is core's (core/site_sizing.h); this reads the options into it and collects
// the points of the retention chart.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/site_sizing.h"
#include "planning/group/group_figures.h"
#include "planning/site/site_options.h"

namespace ovalith::planning {

/// One point of the retention chart: days held by an array of `disks` disks.
struct RetentionPoint {
    std::int64_t disks = 0;       ///< disks in the array, hot spares included
    std::optional<WideInt> days;  ///< days held; none when nothing is recorded
};

/// All site figures: core's, the sums they come from, and the retention chart's points.
struct SiteSizing {
    site::SiteTotals totals;                ///< exact sums of the groups
    site::SiteFigures figures;              ///< bytes needed, array, days, recorders, network
    std::vector<RetentionPoint> retention;  ///< with --raid: days against disk count
    bool linkGiven = false;                 ///< --link-mbps was given
};

/// Days of `days` as printed: none when nothing is recorded (or the figure is not valid).
std::optional<WideInt> DaysOf(const site::DaysFigures& days);

/// Sizes the site for `totals` as `options` say, with the retention chart's points unless
/// `retention` is false; returns the problem when a figure cannot be given exactly (sums too
/// large, more disks than an array may have), else an empty text.
std::string SizePlan(const PlanTotals& totals, const SiteOptions& options, SiteSizing& site,
                     bool retention = true);

}  // namespace ovalith::planning
