#pragma once
// What a plan's report is asked for, and where its groups go for an HTML report: shared by
// the plan reader (plan.h) and the writer of its rows (plan_output.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/group/group_fields.h"
#include "planning/group/group_figures.h"
#include "planning/site/site_options.h"

namespace ovalith::planning {

/// One group as an HTML report shows it.
struct KeptGroup {
    CameraGroup inputs;    ///< its inputs (the name points into `name`)
    std::string name;      ///< its label
    GroupFigures figures;  ///< its figures
};

/// Takes each group of a plan as it is read, as an HTML report does.
class GroupSink {
public:
    virtual ~GroupSink() = default;
    /// The next group in plan order (`name` is only valid during the call); gives a problem
    /// that stops the plan, or an empty text.
    virtual std::string Add(const CameraGroup& group, std::string_view name,
                            const GroupFigures& figures) = 0;
};

/// How a plan is reported.
struct PlanOptions {
    bool json = false;                    ///< JSON instead of CSV
    std::optional<std::int64_t> diskGb;   ///< adds disk_days when given
    std::optional<std::string_view> gop;  ///< GOP for a plan without a gop column (else 2)
    const SiteOptions* site = nullptr;    ///< site sizing, when any site option is given
    GroupSink* groups = nullptr;          ///< receives every group when not null
};

}  // namespace ovalith::planning
