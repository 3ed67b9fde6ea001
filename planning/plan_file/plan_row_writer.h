#pragma once
// The one writer of plan rows: a camera group as a row under a plan's columns, for the
// planner's saved plans and ovalith-calc's measured rows alike. A row is written only when
// the plan reader (plan_row.h) reads it back as the group it was given; any other row is
// refused in the reader's own words, so that no writer makes a row --plan refuses.

#include <bitset>
#include <string>
#include <vector>

#include "planning/group/camera_group.h"
#include "planning/plan_file/plan_row.h"
#include "planning/text/csv_cell.h"

namespace ovalith::planning {

/// A set of fields, indexed by Field.
using FieldSet = std::bitset<kFieldCount>;

/// `text`, a number with a decimal point, as a plan separated by `separator` writes it: a
/// ';' plan writes its decimals with a comma, as its reader takes them.
std::string PlanDecimal(std::string text, char separator);

/// Writes rows of one plan.
class PlanRowWriter {
public:
    /// Rows of `columns` in that order, cells joined by `separator` (',', ';' or '\t'; a ';'
    /// plan writes decimals with a comma, as its reader takes them); the name cell written by
    /// CsvTextCell with `nameGuards`. `columns` name each field once at most.
    PlanRowWriter(std::vector<Field> columns, char separator, CsvGuards nameGuards = {});

    /// The header line: the columns' names joined by the separator, without a newline.
    std::string HeaderLine() const;

    /// `group` as one row, without a newline, the cells of `empty` left empty (those read
    /// back as their defaults or, beside a measured bitrate, as unused). None, with `problem`
    /// set, when the plan reader would refuse the row or read another group from it: a value
    /// outside its column's range, a name it refuses, a row it takes for a site or total row.
    std::string Row(const CameraGroup& group, FieldSet empty, std::string& problem);

    /// The columns, in their order.
    const std::vector<Field>& columns() const { return m_columns; }

private:
    std::vector<Field> m_columns;
    char m_separator;
    CsvGuards m_nameGuards;
    PlanRowReader m_reader;  // reads each row back as --plan does
    std::string m_line;      // the row, with the reader's padding after it
};

}  // namespace ovalith::planning
