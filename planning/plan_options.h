#pragma once
// What a plan's report is asked for, and the groups kept for an HTML report: shared by
// the plan reader (plan.h) and the writer of its rows (plan_output.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/group_fields.h"
#include "planning/group_figures.h"
#include "planning/site_options.h"

namespace ovalith::planning {

/// One group as an HTML report shows it.
struct KeptGroup {
    CameraGroup inputs;    ///< its inputs (the name points into `name`)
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

}  // namespace ovalith::planning
