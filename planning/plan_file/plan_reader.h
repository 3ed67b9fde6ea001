#pragma once
// Reading a whole plan, line by line: the header, the camera groups, and what ovalith-calc's
// own CSV output adds to a plan, so that a quote it wrote reads back as a plan. Its figure
// columns (kFigureColumns and kDiskDaysColumn, last and in that order), its total row and its site
// figure rows are recomputed, never read; its "site,assumptions.KEY,VALUE,UNIT" rows give the site
// options. RunPlan (plan.h) and the planner window's document (plan_document.h) both read plans
// through this one reader.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "planning/group/group_fields.h"
#include "planning/group/group_figures.h"
#include "planning/plan_file/plan_row.h"
#include "planning/site/site_options.h"
#include "planning/text/line_reader.h"

namespace ovalith::planning {

/// The site options a plan's site rows give.
struct PlanSiteRows {
    SiteOptions options;                        ///< the rows' options, the rest at their defaults
    std::array<long, kSiteOptionCount> line{};  ///< line of each given option
    bool any = false;                           ///< some site row gave an option
};

/// Reads a plan from its lines, one header or group at a time.
class PlanReader {
public:
    /// What Next found.
    enum class Item { Header, Group, End };

    /// Reads `lines`, whose messages name `source`; `gop` is the GOP of a plan without a gop
    /// column (a plan with one refuses it).
    PlanReader(LineReader& lines, std::string_view source, std::optional<std::string_view> gop);

    /// Reads on to the header, the next group, or the end (where the site rows are checked
    /// together). Returns the problem, naming the source and the line, or an empty text. The
    /// group's name and line() stay valid until the next call.
    std::string Next(Item& item, CameraGroup& group);

    /// The plan's columns (valid once the header was read).
    const PlanHeader& header() const { return m_header; }
    /// The input part of the last header or group line as given: the line without the
    /// figure columns ovalith-calc appends.
    std::string_view line() const { return m_line; }

    /// The site options to size the plan with: the site rows', each replaced by
    /// `commandLine`'s when it gives that option (the command line wins); none when neither
    /// gives any. Returns the problem when the options together contradict one another.
    std::string SiteOptionsWith(const SiteOptions* commandLine,
                                std::optional<SiteOptions>& options) const;

private:
    std::string ReadHeader(std::string_view line);
    std::string ReadSiteRow();
    std::string At() const;

    LineReader& m_lines;
    std::string m_source;
    std::optional<std::string_view> m_gop;
    PlanHeader m_header;
    std::optional<PlanRowReader> m_rows;
    std::string_view m_line;
    PlanSiteRows m_site;
};

}  // namespace ovalith::planning
