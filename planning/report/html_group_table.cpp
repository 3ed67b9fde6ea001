#include "planning/report/html_group_table.h"

#include "core/site_units.h"
#include "planning/group/group_columns.h"
#include "planning/group/stream_text.h"
#include "planning/text/html_escape.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

// What the main stream is, in the report's words: keywords, and the word "measured" alone.
std::string MainStream(const CameraGroup& in, const ReportTexts& texts) {
    StreamWording words;
    words.measured = texts.Text("Report.measured");
    words.fps = texts.Text("Report.fps");
    words.gop = texts.Text("Report.GOP");
    return MainStreamText(in, words);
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

}  // namespace

void AppendFigureCell(std::string& html, std::string_view key, std::string_view value,
                      const ReportTexts& texts, std::string_view shown) {
    // Figures stay on one line up to ten million; longer ones may wrap between digit groups,
    // so that they never widen the page.
    html += value.size() > 7 ? "<td class=\"long\" data-key=\"" : "<td data-key=\"";
    html += key;
    html += "\" data-value=\"";
    html += HtmlEscape(value);
    html += "\">";
    html += HtmlEscape(shown.empty() ? texts.Grouped(value) : std::string(shown));
    html += "</td>";
}

std::string GroupTableHead(const ReportTexts& texts) {
    std::string html = "<h2>" + HtmlEscape(texts.Text("Report.Camera groups")) +
                       "</h2>\n<table class=\"groups\"><thead><tr><th>#</th>";
    ForEachShownColumn([&](const GroupColumn* column) {
        const std::string heading = column != nullptr ? "Report." + std::string(column->heading)
                                                      : std::string("Report.Main stream");
        html += "<th>" + HtmlEscape(texts.Text(heading)) + "</th>";
    });
    for (const char* key :
         {"Report.Per camera kbit/s", "Report.Total kbit/s", "Report.Storage GB"}) {
        html += "<th>" + HtmlEscape(texts.Text(key)) + "</th>";
    }
    return html + "</tr></thead>\n<tbody>\n";
}

void AppendGroupRow(std::string& html, const CameraGroup& in, std::string_view name,
                    const GroupFigures& figures, std::int64_t number, const ReportTexts& texts) {
    html += "<tr>";
    AppendFigureCell(html, "row", std::to_string(number), texts);
    ForEachShownColumn([&](const GroupColumn* column) {
        if (column == nullptr) {
            html += "<td class=\"text\">" + HtmlEscape(MainStream(in, texts)) + "</td>";
        } else if (column->kind == ColumnKind::Label) {
            html += "<td data-key=\"" + std::string(column->jsonKey) + "\">" + HtmlEscape(name) +
                    "</td>";
        } else if (column->field == Field::Kbps && !in.measured) {
            // The table's figure, which is no input of the group.
            html += "<td>" +
                    HtmlEscape(texts.Grouped(
                        std::to_string(figures.perCameraKbps - in.subKbps - in.audioKbps))) +
                    "</td>";
        } else {
            AppendFigureCell(html, column->jsonKey, ColumnValueOf(*column, column->load(in)),
                             texts);
        }
    });
    AppendFigureCell(html, kPerCameraKbpsColumn, std::to_string(figures.perCameraKbps), texts);
    AppendFigureCell(html, kTotalKbpsColumn, std::to_string(figures.totalKbps), texts);
    AppendFigureCell(html, kStorageGbColumn, site::DecimalText(figures.storageGB), texts);
    html += "</tr>\n";
}

std::string GroupTableFoot(const PlanTotals& totals, const ReportTexts& texts) {
    // The sums stand under their own columns: past "#", the inputs and per_camera_kbps.
    int columns = 2;
    ForEachShownColumn([&](const GroupColumn*) { ++columns; });
    const std::string count = std::to_string(totals.groups);
    std::string html = "</tbody>\n<tfoot><tr><th colspan=\"" + std::to_string(columns) + "\">" +
                       HtmlEscape(texts.Format("Report.Total of {count} {groups}",
                                               {{"count", texts.Grouped(count)},
                                                {"groups", texts.Unit(count, "groups")}})) +
                       "</th>";
    const std::string total = "total.";
    AppendFigureCell(html, total + std::string(kTotalKbpsColumn),
                     site::DecimalText(totals.exact.totalKbps), texts);
    AppendFigureCell(html, total + std::string(kStorageGbColumn),
                     site::DecimalText(totals.storageGb), texts);
    return html + "</tr></tfoot></table>\n";
}

}  // namespace ovalith::planning
