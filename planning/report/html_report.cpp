/*
 * Builds the HTML page around a group table whose rows are rendered as groups arrive. Each added
 * group is turned into a row at once and offered to the storage chart; rows collect in a buffer
 * that is moved to a spool block by block. The page head needs warnings that are listed only from
 * the finished summary, so nothing is output until the end, when head, spooled rows, totals,
 * charts and site tables are handed in order to one sink. Add all groups before rendering or
 * writing, since the page holds just the rows added so far. The free functions at the end do both
 * steps for groups already in memory.
 */
#include "planning/report/html_report.h"

#include <functional>
#include <optional>

#include "planning/report/html_charts.h"
#include "planning/report/html_group_table.h"
#include "planning/report/html_style.h"
#include "planning/site/site_entries.h"
#include "planning/text/html_escape.h"
#include "planning/text/value_parsers.h"
#include "platform/file_replacement.h"
#include "platform/spool.h"

namespace ovalith::planning {

namespace {

// The page up to the group table: title, source, units and any warning.
std::string PageHead(const ReportSummary& summary, const SiteEntries* entries,
                     const ReportTexts& texts) {
    const std::string title = texts.Text("Report.Site plan");
    std::string html = "<!DOCTYPE html>\n<html lang=\"" + HtmlEscape(texts.HtmlLang()) +
                       "\"><head><meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width\">\n<title>" +
                       HtmlEscape(title) + ": " + HtmlEscape(summary.source) + "</title>\n<style>";
    html += kReportStyle;
    html += "</style></head>\n<body>\n<h1>" + HtmlEscape(title) + "</h1>\n<p class=\"source\">" +
            HtmlEscape(texts.Format("Report.From {source}.", {{"source", summary.source}})) + " " +
            HtmlWithPowers(texts.Text("Report.Units",
                                      "Units: kbit = 1000 bit, GB = 10^9 bytes, TB = 10^12 bytes, "
                                      "TiB = 2^40 bytes.")) +
            " " + HtmlEscape(texts.Text("Report.Quantities to buy round up, days round down.")) +
            "</p>\n";
    // Warnings come from the site entries, so a plan without site sizing shows none.
    if (entries != nullptr) {
        const std::string label = HtmlEscape(texts.Text("Report.Warning"));
        for (const std::string& warning : entries->warnings) {
            html += "<div class=\"warning\" role=\"alert\"><strong>" + label + ":</strong> " +
                    HtmlEscape(warning) + "</div>\n";
        }
    }
    return html;
}

// The site sizing's sections as tables: label, value (exact in data-value), unit.
void SiteTables(std::string& html, const SiteEntries& list, const ReportTexts& texts) {
    // Empty means that no table is open yet.
    std::string section;
    for (const SiteEntry& e : list.entries) {
        // A change of section closes the open table and starts the next, so entries of one section
        // must be adjacent; a section that came back later would get a second heading and table.
        if (e.section != section) {
            html += section.empty() ? "" : "</tbody></table>\n";
            section = e.section;
            // The section's key with a capital is its English heading and its text key.
            std::string heading = "Report." + section;
            // "Report." is 7 characters long, so index 7 is the section's first letter. The
            // arithmetic holds only for a lowercase ASCII letter: "array" would give
            // "Report.Array".
            heading[7] = static_cast<char>(heading[7] - 'a' + 'A');
            html +=
                "<h3>" + HtmlEscape(texts.Text(heading)) + "</h3>\n<table class=\"site\"><tbody>\n";
        }
        html += "<tr><th>" + HtmlWithPowers(e.label) + "</th>";
        const std::string shown = ValueForPeople(e, texts);
        // An empty last argument makes AppendFigureCell group the digits of the value itself; a
        // text is passed only when the entry has its own form for people.
        AppendFigureCell(html, e.section + "." + e.key, e.value, texts,
                         shown != e.value ? shown : std::string());
        html += "<td>" + HtmlEscape(texts.Unit(e.value, e.unit)) + "</td></tr>\n";
    }
    // Closes the last table; with no entries none was opened.
    html += section.empty() ? "" : "</tbody></table>\n";
}

// The page after the group table: the charts and the site sizing.
std::string PageTail(const ReportSummary& summary, const LargestGroups& largest,
                     const SiteEntries* entries, const ReportTexts& texts) {
    std::string html = "<section class=\"charts\"><h2>" +
                       HtmlEscape(texts.Text("Report.Storage per group (GB)")) + "</h2>\n<figure>" +
                       StorageBarsSvg(largest, texts) + "</figure>\n";
    if (summary.site != nullptr) {
        // An empty chart drops its heading too, so no title stands over a blank figure.
        if (const std::string chart = RetentionSvg(*summary.site, texts); !chart.empty()) {
            html += "<h2>" + HtmlEscape(texts.Text("Report.Days of retention against disk count")) +
                    "</h2>\n<figure>" + chart + "</figure>\n";
        }
    }
    html += "</section>\n";
    if (entries != nullptr) {
        html += "<section class=\"sizing\"><h2>" + HtmlEscape(texts.Text("Report.Site sizing")) +
                "</h2>\n";
        SiteTables(html, *entries, texts);
        html += "</section>\n";
    }
    return html + "</body></html>\n";
}

// The list needs both the sizing and the options it came from; without either the page has no
// warnings and no sizing section.
std::optional<SiteEntries> EntriesOf(const ReportSummary& summary, const ReportTexts& texts) {
    if (summary.site == nullptr || summary.options == nullptr) {
        return std::nullopt;
    }
    return ListSite(*summary.site, *summary.options, texts);
}

}  // namespace

struct HtmlReportWriter::State {
    explicit State(const ReportTexts& t) : texts(t) {}

    // Moves the rows rendered so far into the spool.
    bool Hold() {
        // The buffer is emptied even when the write fails, so those rows are gone and the caller
        // has to act on the false result.
        const bool ok = rows.Write(pending);
        pending.clear();
        return ok;
    }

    // Hands the whole page, piece by piece, to `write`.
    bool Page(const ReportSummary& summary, const std::function<bool(std::string_view)>& write) {
        // Listed once and used for both head and tail; `list` points into this local, which lives
        // until the last piece is written.
        const std::optional<SiteEntries> entries = EntriesOf(summary, texts);
        const SiteEntries* list = entries ? &*entries : nullptr;
        // The && chain fixes the order and stops at the first failure. Hold comes first because
        // the last rows, short of a full block, are still in `pending` and ReadBack would miss
        // them. Head and foot are temporaries, so `write` must use or copy each piece before it
        // returns.
        return Hold() && write(PageHead(summary, list, texts) + GroupTableHead(texts)) &&
               rows.ReadBack(write) &&
               write(GroupTableFoot(summary.totals, texts) +
                     PageTail(summary, largest, list, texts));
    }

    // A reference, not a copy: the texts are used for every row and again for the page.
    const ReportTexts& texts;
    platform::Spool rows;  // the group table's rows, rendered
    std::string pending;   // rows not yet in the spool
    LargestGroups largest;
    std::int64_t count = 0;
};

HtmlReportWriter::HtmlReportWriter(const ReportTexts& texts)
    : m_state(std::make_unique<State>(texts)) {}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
HtmlReportWriter::~HtmlReportWriter() = default;

std::string HtmlReportWriter::Add(const CameraGroup& group, std::string_view name,
                                  const GroupFigures& figures) {
    // Rows go to the spool in blocks, which keeps the writes few.
    constexpr std::size_t kBlock = std::size_t{64} << 10;
    State& s = *m_state;
    // Counted up before use, so the first group is 1, and the table row and the chart's bar carry
    // the same number.
    ++s.count;
    AppendGroupRow(s.pending, group, name, figures, s.count, s.texts);
    s.largest.Add(s.count, name, figures.storageGB);
    // Tested after the row is appended, so a block holds whole rows and may run past 65536 bytes
    // by part of the last one.
    if (s.pending.size() >= kBlock && !s.Hold()) {
        return "the report's rows could not be held: " + s.rows.Error();
    }
    return {};
}

// Collects the pieces in one string, so here the full table does sit in memory, unlike in Write.
std::string HtmlReportWriter::Render(const ReportSummary& summary) {
    std::string html;
    m_state->Page(summary, [&](std::string_view piece) {
        html += piece;
        return true;
    });
    return html;
}

std::string HtmlReportWriter::Write(const std::string& path, const ReportSummary& summary) {
    // A read-only report is refused, not overwritten; see platform/file_replacement.h.
    platform::FileReplacement file(path, {.refuseReadOnly = true});
    // Commit is reached only when the whole page has been written, so a page that broke off
    // halfway never takes the place of the file at `path`.
    if (file.IsOpen() &&
        m_state->Page(summary, [&](std::string_view piece) { return file.Write(piece); }) &&
        file.Commit()) {
        return {};
    }
    // Page reports only false, so the spool's error text tells which side failed; when it is
    // empty, the problem lies with the file.
    if (!m_state->rows.Error().empty()) {
        return "the report's rows could not be held: " + m_state->rows.Error();
    }
    return Quoted(path) + " " + file.Error();
}

namespace {

// The writer with every group of `data` added.
std::unique_ptr<HtmlReportWriter> WriterOf(const ReportData& data, const ReportTexts& english) {
    // Both branches are lvalues of the same type, so this binds a reference and copies nothing.
    // The writer keeps that reference, so `english` must outlive the returned writer.
    auto writer = std::make_unique<HtmlReportWriter>(data.texts ? *data.texts : english);
    for (const KeptGroup& group : data.groups) {
        writer->Add(group.inputs, group.name, group.figures);
    }
    return writer;
}

}  // namespace

std::string RenderHtmlReport(const ReportData& data) {
    const ReportTexts english;
    // `english` is a local declared first, so it outlives the temporary writer that may refer to
    // it. The totals are taken from `data` as given, not summed from its groups.
    return WriterOf(data, english)->Render({data.source, data.totals, data.options, data.site});
}

std::string WriteHtmlReport(const std::string& path, const ReportData& data) {
    const ReportTexts english;
    return WriterOf(data, english)
        ->Write(path, {data.source, data.totals, data.options, data.site});
}

}  // namespace ovalith::planning
