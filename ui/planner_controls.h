// Which control of the planner shows which field of a camera group.
#pragma once

#include "planning/group/group_columns.h"
#include "ui/res/planner_ids.h"
#include "ui/res/resource.h"

namespace planner {

/// True for the fields shown as drop-down lists: the four keywords, and the frame rate and
/// the GOP as numbers from 1.
constexpr bool IsListField(ovalith::planning::Field field) {
    return ovalith::planning::ColumnOf(field).form.listHeight > 0;
}

}  // namespace planner
