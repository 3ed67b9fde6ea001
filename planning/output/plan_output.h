#pragma once
// How a plan's report is worded, row by row: CSV (each row as given with its figures
// appended, then a total row and the site rows) or JSON ({"rows":[...],"total":{...}} and,
// with site options, "site":{...}).

#include <string_view>

#include "planning/group/group_figures.h"
#include "planning/output/plan_options.h"
#include "planning/plan_file/plan_row.h"
#include "planning/site/site_figures.h"
#include "planning/text/output_buffer.h"

namespace ovalith::planning {

/// Writes one plan's report.
class PlanWriter {
public:
    /// Writes to `out` as `options` ask for a plan laid out as `header`. `extended` adds the
    /// site-planning inputs to JSON rows.
    PlanWriter(OutputBuffer& out, const PlanOptions& options, const PlanHeader& header,
               bool extended)
        : m_out(out), m_options(options), m_header(header), m_extended(extended) {}

    /// Starts the report; `line` is the plan's header line as given, without figure columns.
    void Header(std::string_view line);
    /// Adds one row; `line` is the row as given, without figure cells.
    void Row(std::string_view line, const CameraGroup& group, const GroupFigures& figures);
    /// Ends the report with the totals and, when given, the site figures sized with `options`.
    void Total(const PlanTotals& totals, const SiteSizing* site, const SiteOptions* options);
    /// True when the plan used a site-planning column or option.
    bool extended() const { return m_extended; }

private:
    void CsvRow(std::string_view line, const GroupFigures& figures);

    OutputBuffer& m_out;
    const PlanOptions& m_options;
    PlanHeader m_header;
    bool m_extended;
    bool m_firstRow = true;
};

}  // namespace ovalith::planning
