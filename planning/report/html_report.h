#pragma once
// The HTML report of a plan or a single calculation: one self-contained page (inline
// CSS and SVG, no script, nothing fetched) with the groups, the totals, the site sizing
// and its assumptions, any warning, and two charts; laid out to print on A4, in the
// language of its texts. Figures on the page are grouped for reading ("12 345"); each cell
// that holds a figure of the JSON output carries its JSON key and its exact value as
// data-key and data-value, for programs reading the page.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "planning/group/group_figures.h"
#include "planning/output/plan_options.h"
#include "planning/site/site_figures.h"
#include "planning/site/site_options.h"
#include "planning/text/report_texts.h"

namespace ovalith::planning {

/// What the page shows besides the groups.
struct ReportSummary {
    std::string_view source;               ///< the plan's name, or "options"
    PlanTotals totals;                     ///< sums over the groups
    const SiteOptions* options = nullptr;  ///< site options, null when none was given
    const SiteSizing* site = nullptr;      ///< the site sizing, null when none was given
};

/// A report built while a plan's groups stream through: each row of the group table is
/// rendered as it comes, and only the largest groups are kept for the chart, so memory does
/// not grow with the number of groups.
class HtmlReportWriter final : public GroupSink {
public:
    /// A report in the language of `texts`, which must outlive the writer.
    explicit HtmlReportWriter(const ReportTexts& texts);
    ~HtmlReportWriter() override;
    HtmlReportWriter(const HtmlReportWriter&) = delete;
    HtmlReportWriter& operator=(const HtmlReportWriter&) = delete;

    /// Adds the next group in plan order; the problem when its row could not be held.
    std::string Add(const CameraGroup& group, std::string_view name,
                    const GroupFigures& figures) override;
    /// The whole page, for groups that fit in memory.
    std::string Render(const ReportSummary& summary);
    /// Writes the page to `path` whole or not at all through platform's file replacement
    /// (only a regular file or a new name is replaced, a read-only one is refused, mode and
    /// owner are kept); returns the problem ("\"PATH\" is a folder"), or an empty text.
    std::string Write(const std::string& path, const ReportSummary& summary);

    struct State;  ///< the rows held and the chart's groups

private:
    std::unique_ptr<State> m_state;
};

/// Everything the report shows, for a front end that holds its groups.
struct ReportData {
    std::string_view source;               ///< the plan's name, or "options"
    std::span<const KeptGroup> groups;     ///< every group in plan order
    PlanTotals totals;                     ///< sums over the groups
    const SiteOptions* options = nullptr;  ///< site options, null when none was given
    const SiteSizing* site = nullptr;      ///< the site sizing, null when none was given
    const ReportTexts* texts = nullptr;    ///< the page's language; English when null
};

/// The whole page.
std::string RenderHtmlReport(const ReportData& data);

/// Writes the page to `path` as HtmlReportWriter::Write does; returns the problem or an
/// empty text.
std::string WriteHtmlReport(const std::string& path, const ReportData& data);

}  // namespace ovalith::planning
