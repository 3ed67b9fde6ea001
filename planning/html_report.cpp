/*
 * Builds the report as one HTML string and hands it to the file replacement as a whole.
 * RenderHtmlReport sets the order: heading, warnings, group table, charts, then the site tables if
 * there is a sizing. ForEachShownColumn drives both the heading and the rows of the group table,
 * which keeps their cells in step. The helpers append to the same string, so each must close the
 * tags it opens. Free text such as names, labels and warnings goes through HtmlEscape before it is
 * appended.
 */
#include "planning/html_report.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/choice_lists.h"
#include "core/site_units.h"
#include "planning/group_columns.h"
#include "planning/html_charts.h"
#include "planning/html_escape.h"
#include "planning/html_style.h"
#include "planning/site_entries.h"
#include "planning/value_parsers.h"
#include "platform/file_replacement.h"

namespace ovalith::planning {

namespace {

// A table cell carrying its figure's key, so that programs reading the page find it.
void Cell(std::string& html, std::string_view key, std::string_view text) {
    // Neither the key nor the text is escaped here, so a caller with free text must pass it
    // through HtmlEscape first.
    html += "<td data-key=\"";
    html += key;
    html += "\">";
    html += text;
    html += "</td>";
}

// What the main stream is: the table inputs that give its figure, or a measured bitrate.
std::string MainStream(const CameraGroup& in) {
    // A measured group may have had empty table fields filled with defaults by ReadGroup, so those
    // values would say nothing about its stream.
    if (in.measured) {
        return "measured";
    }
    const CapacityInputs& t = in.table;
    return std::string(kEncodeModeTexts[t.encodeMode == EncodeMode::H264 ? 0 : 1]) + " " +
           std::string(ResolutionName(t.resolution)) + " " +
           std::string(kVideoStandardTexts[t.videoStandard == VideoStandard::PAL ? 0 : 1]) + " " +
           std::string(QualityName(t.quality)) + ", " + std::to_string(t.frameRate) + " fps, GOP " +
           std::to_string(t.gop);
}

// The group table's columns: the label first, then the table inputs that give the main
// stream in one cell, then each other column with a heading, in table order.
template <typename Each>
void ForEachShownColumn(Each each) {
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind == ColumnKind::Label) {
            each(&column);
        }
    }
    each(nullptr);  // the main stream
    for (const GroupColumn& column : kGroupColumns) {
        if (column.kind != ColumnKind::Label && !column.heading.empty()) {
            each(&column);
        }
    }
}

void GroupRow(std::string& html, const KeptGroup& g, std::size_t index) {
    const CameraGroup& in = g.inputs;
    html += "<tr>";
    Cell(html, "row", std::to_string(index + 1));
    ForEachShownColumn([&](const GroupColumn* column) {
        if (column == nullptr) {
            html += "<td class=\"text\">" + MainStream(in) + "</td>";
        } else if (column->kind == ColumnKind::Label) {
            // Per camera minus sub stream and audio leaves the main stream: 4288 - 128 - 64 =
            // 4096. The cell has no data-key, so a program looking for kbps finds it only where
            // the bitrate was measured.
            Cell(html, column->jsonKey, HtmlEscape(g.name));
        } else if (column->field == Field::Kbps && !in.measured) {
            // The table's figure, which is no input of the group.
            html += "<td>" + std::to_string(g.figures.perCameraKbps - in.subKbps - in.audioKbps) +
                    "</td>";
        } else {
            // The column's own load and form are used, so the cell reads as the value does
            // elsewhere.
            Cell(html, column->jsonKey, HtmlEscape(ColumnValueOf(*column, column->load(in))));
        }
    });
    Cell(html, "per_camera_kbps", std::to_string(g.figures.perCameraKbps));
    Cell(html, "total_kbps", std::to_string(g.figures.totalKbps));
    Cell(html, "storage_gb", site::DecimalText(g.figures.storageGB));
    html += "</tr>\n";
}

void GroupsTable(std::string& html, const ReportData& data) {
    html += "<h2>Camera groups</h2>\n<table class=\"groups\"><thead><tr><th>#</th>";
    // Starts at 1 for the "#" column. With 10 shown columns it ends at 11, the footer's first cell
    // spans 12 to take in the per-camera column, and the two sums fill columns 13 and 14.
    int inputs = 1;
    ForEachShownColumn([&](const GroupColumn* column) {
        html += "<th>" + HtmlEscape(column != nullptr ? column->heading : "Main stream") + "</th>";
        ++inputs;
    });
    html +=
        "<th>Per camera kbit/s</th><th>Total kbit/s</th><th>Storage GB</th></tr></thead>\n"
        "<tbody>\n";
    for (std::size_t i = 0; i < data.groups.size(); ++i) {
        GroupRow(html, data.groups[i], i);
    }
    // The sums stand under their own columns: past the inputs and per_camera_kbps.
    html += "</tbody>\n<tfoot><tr><th colspan=\"" + std::to_string(inputs + 1) + "\">Total of ";
    html += std::to_string(data.totals.groups);
    html += data.totals.groups == 1 ? " group" : " groups";
    html += "</th>";
    Cell(html, "total.total_kbps", site::DecimalText(data.totals.exact.totalKbps));
    Cell(html, "total.storage_gb", site::DecimalText(data.totals.storageGb));
    html += "</tr></tfoot></table>\n";
}

void SiteTables(std::string& html, const SiteEntries& list) {
    std::string section;
    for (const SiteEntry& e : list.entries) {
        // A change of section closes the open table and starts the next, so entries of one section
        // must stand together or it is split over two tables. The first entry needs a non-empty
        // section, as nothing else opens a table.
        if (e.section != section) {
            html += section.empty() ? "" : "</tbody></table>\n";
            section = e.section;
            html += "<h3>" + HtmlEscape(section == "assumptions" ? "Assumptions" : section) +
                    "</h3>\n<table class=\"site\"><tbody>\n";
        }
        html += "<tr><th>" + HtmlEscape(e.label) + "</th>";
        Cell(html, e.section + "." + e.key, HtmlEscape(e.value));
        html += "<td>" + HtmlEscape(e.unit) + "</td></tr>\n";
    }
    // Closes the last table; with no entries none was opened.
    html += section.empty() ? "" : "</tbody></table>\n";
}

}  // namespace

std::string RenderHtmlReport(const ReportData& data) {
    std::string html;
    // A rough size to spare reallocations; a longer page still grows as needed.
    html.reserve(1024 + data.groups.size() * 700);
    html +=
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width\">\n<title>Site plan: ";
    html += HtmlEscape(data.source);
    html += "</title>\n<style>";
    html += kReportStyle;
    html += "</style></head>\n<body>\n<h1>Site plan</h1>\n<p class=\"source\">From ";
    html += HtmlEscape(data.source);
    html +=
        ". Units: kbit = 1000 bit, GB = 10<sup>9</sup> bytes, TB = 10<sup>12</sup> bytes, "
        "TiB = 2<sup>40</sup> bytes. Quantities to buy round up, days round down.</p>\n";
    std::optional<SiteEntries> entries;
    // Listing the entries needs both the sizing and its options. It is done this early because the
    // warnings stand above the group table, while the entries themselves are used only at the end.
    if (data.site != nullptr && data.options != nullptr) {
        entries = ListSite(*data.site, *data.options);
        for (const std::string& warning : entries->warnings) {
            html += "<div class=\"warning\" role=\"alert\"><strong>Warning:</strong> " +
                    HtmlEscape(warning) + "</div>\n";
        }
    }
    GroupsTable(html, data);
    html += "<section class=\"charts\"><h2>Storage per group</h2>\n<figure>";
    html += StorageBarsSvg(data.groups);
    html += "</figure>\n";
    if (data.site != nullptr) {
        // The heading is written only with a chart, so an empty result leaves no bare title
        // behind. This needs the sizing alone, not the options.
        if (const std::string chart = RetentionSvg(*data.site); !chart.empty()) {
            html +=
                "<h2>Days of retention against disk count</h2>\n<figure>" + chart + "</figure>\n";
        }
    }
    html += "</section>\n";
    if (entries) {
        html += "<section class=\"sizing\"><h2>Site sizing</h2>\n";
        SiteTables(html, *entries);
        html += "</section>\n";
    }
    html += "</body></html>\n";
    return html;
}

std::string WriteHtmlReport(const std::string& path, const ReportData& data) {
    // A read-only report is refused, not overwritten; see platform/file_replacement.h.
    std::string why;
    // The page is complete in memory before the file is touched. On failure `why` holds the
    // reason, which follows the quoted path.
    if (fileio::ReplaceContents(path, RenderHtmlReport(data), {.refuseReadOnly = true}, &why))
        return {};
    return Quoted(path) + " " + why;
}

}  // namespace ovalith::planning
