/*
 * Streams a plan from the reader to the writer, row by row, adding each group to running totals,
 * then sizes the site from those totals and writes the closing part. Rows go out as they are read,
 * so a problem found late leaves earlier rows already in the output. An empty string means
 * success.
 */
#include "planning/output/plan.h"

#include <optional>

#include "planning/output/plan_output.h"
#include "planning/plan_file/plan_reader.h"

namespace ovalith::planning {

namespace {

bool HasSiteColumns(const PlanHeader& header) {
    // Relies on the field order: the table fields come first, and those from kTableFieldCount on
    // are the site's. A negative column number means the plan lacks that field.
    for (std::size_t f = kTableFieldCount; f < kFieldCount; ++f) {
        if (header.column[f] >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string RunPlan(LineReader& lines, std::string_view source, const PlanOptions& options,
                    OutputBuffer& out, PlanSummary* summary) {
    PlanReader reader(lines, source, options.gop);
    std::optional<PlanWriter> writer;
    PlanTotals totals;
    for (;;) {
        PlanReader::Item item{};
        CameraGroup group;
        if (std::string problem = reader.Next(item, group); !problem.empty()) {
            return problem;
        }
        if (item == PlanReader::Item::End) {
            break;
        }
        // The writer exists only from here on, and rows and the total use it unchecked: the reader
        // must give the header before any row and before End.
        if (item == PlanReader::Item::Header) {
            // JSON rows take their form from the columns and the options given, as they
            // stream out before any site row is read.
            writer.emplace(out, options, reader.header(),
                           HasSiteColumns(reader.header()) || options.site != nullptr);
            writer->Header(reader.line());
            continue;
        }
        const GroupFigures figures = FiguresOf(group);
        totals.Add(figures, group.table.cameraCount);
        writer->Row(reader.line(), group, figures);
        if (options.groups != nullptr) {
            if (std::string problem = options.groups->Add(group, group.name, figures);
                !problem.empty()) {
                // A failure to add to the groups counts as failed output, like a failed flush, and
                // not as a problem in the plan.
                if (summary != nullptr) {
                    summary->outputFailed = true;
                }
                return problem;
            }
        }
        // Flushing between rows keeps the buffer from growing with the plan, and a failed write
        // stops the reading at once.
        if (!out.FlushIfFull()) {
            if (summary != nullptr) {
                summary->outputFailed = true;
            }
            return std::string(source) + ": the output could not be written";
        }
    }
    std::optional<SiteOptions> siteOptions;
    if (std::string problem = reader.SiteOptionsWith(options.site, siteOptions); !problem.empty()) {
        return problem;
    }
    std::optional<SiteSizing> site;
    if (siteOptions) {
        site.emplace();
        if (std::string problem = SizePlan(totals, *siteOptions, *site); !problem.empty()) {
            return std::string(source) + ": " + problem;
        }
    }
    // Null pointers tell the writer that no site was sized. The call must precede the moves below,
    // which empty what these pointers refer to.
    writer->Total(totals, site ? &*site : nullptr, siteOptions ? &*siteOptions : nullptr);
    if (summary != nullptr) {
        summary->totals = totals;
        summary->site = std::move(site);
        summary->siteOptions = std::move(siteOptions);
        summary->extended = writer->extended();
    }
    return {};
}

}  // namespace ovalith::planning
