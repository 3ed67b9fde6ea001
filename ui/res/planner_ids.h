// Which control of the planner shows which group column and which site option: the
// identifiers follow the column table's and the option table's order, from the first of
// each range. A column or option that would run into the next range does not compile.
#pragma once

#include <cstddef>

#include "planning/group/group_columns.h"
#include "planning/site/site_options.h"
#include "ui/res/resource.h"

namespace planner {

/// The control of a group field.
constexpr int ControlOf(ovalith::planning::Field field) {
    return IDC_PL_CODEC + static_cast<int>(field);
}

/// The last control of the form and of the site options' fields.
inline constexpr int kLastFormControl =
    IDC_PL_CODEC + static_cast<int>(ovalith::planning::kFieldCount) - 1;
inline constexpr int kLastOptionControl =
    IDC_PL_OPTION_FIRST + static_cast<int>(ovalith::planning::kSiteOptionCount) - 1;

static_assert(IDC_PL_CODEC + static_cast<int>(ovalith::planning::kFieldCount) <=
                  IDC_PL_GROUP_PROBLEM,
              "the form's controls (IDC_PL_CODEC + a column's place in the table) run into "
              "IDC_PL_GROUP_PROBLEM: move it and the identifiers after it up in resource.h");
static_assert(IDC_PL_OPTION_FIRST + static_cast<int>(ovalith::planning::kSiteOptionCount) <=
                  IDC_PL_UNIT_FIRST,
              "the site options' fields (IDC_PL_OPTION_FIRST + an option's place) run into "
              "IDC_PL_UNIT_FIRST: move it and the identifiers after it up in resource.h");
static_assert(IDC_PL_UNIT_FIRST + static_cast<int>(ovalith::planning::kSiteOptionCount) <=
                  IDC_PL_OPTION_PROBLEM,
              "the site options' units (IDC_PL_UNIT_FIRST + an option's place) run into "
              "IDC_PL_OPTION_PROBLEM: move it and the identifiers after it up in resource.h");

}  // namespace planner
