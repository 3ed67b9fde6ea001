#pragma once
// The HTML report's group table, in three parts so that its rows can be written as a plan
// streams through: the heading and header, one row a group, and the total row.

#include <cstdint>
#include <string>
#include <string_view>

#include "planning/group/group_fields.h"
#include "planning/group/group_figures.h"
#include "planning/text/report_texts.h"

namespace ovalith::planning {

/// Appends a cell holding a figure: `key` and the exact `value` as data-key and
/// data-value, shown as `shown` or, when that is empty, as `value` with its digits grouped
/// in the language of `texts`.
void AppendFigureCell(std::string& html, std::string_view key, std::string_view value,
                      const ReportTexts& texts, std::string_view shown = {});

/// The table's heading and header row, up to its open body.
std::string GroupTableHead(const ReportTexts& texts);

/// Appends the row of group number `number` (from 1).
void AppendGroupRow(std::string& html, const CameraGroup& group, std::string_view name,
                    const GroupFigures& figures, std::int64_t number, const ReportTexts& texts);

/// Closes the body and appends the total row and the table's end.
std::string GroupTableFoot(const PlanTotals& totals, const ReportTexts& texts);

}  // namespace ovalith::planning
