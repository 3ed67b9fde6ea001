// Which control of the planner shows which field of a camera group.
#pragma once

#include "planning/group/group_columns.h"
#include "ui/res/resource.h"

namespace planner {

/// The control of a group field: the identifiers follow the fields' order.
constexpr int ControlOf(ovalith::planning::Field field) {
    return IDC_PL_CODEC + static_cast<int>(field);
}

/// True for the fields shown as lists: the four keywords, and the frame rate and the GOP as
/// numbers from 1.
constexpr bool IsListField(ovalith::planning::Field field) {
    using ovalith::planning::Field;
    return ovalith::planning::ColumnOf(field).kind == ovalith::planning::ColumnKind::Keyword ||
           field == Field::Fps || field == Field::Gop;
}

}  // namespace planner
