/*
 * Renders one list of site entries and warnings in three forms: indented text, padded CSV rows,
 * and a JSON member without enclosing braces. Each form walks the entries in list order and puts
 * the warnings after them. The JSON form needs the entries of a section to stand next to each
 * other, because it opens a new object whenever the section name changes.
 */
#include "planning/output/site_output.h"

#include <algorithm>

#include "planning/text/csv_cell.h"
#include "planning/text/json_string.h"

namespace ovalith::planning {

void AppendSiteText(OutputBuffer& out, const SiteEntries& list, const ReportTexts& texts) {
    out.Append(texts.Text("Report.Site sizing"));
    out.Append('\n');
    for (const SiteEntry& e : list.entries) {
        out.Append("  ");
        out.Append(e.label);
        out.Append(": ");
        out.Append(ValueForPeople(e, texts));
        if (const std::string unit = texts.Unit(e.value, e.unit); !unit.empty()) {
            out.Append(' ');
            out.Append(unit);
        }
        out.Append('\n');
    }
    const std::string warningLabel = texts.Text("Report.Warning") + ": ";
    for (const std::string& warning : list.warnings) {
        out.Append(warningLabel);
        out.Append(warning);
        out.Append('\n');
    }
}

void AppendSiteCsv(OutputBuffer& out, const SiteEntries& list, std::size_t width, char separator) {
    // Every cell is text but a figure's value, which a spreadsheet must read as the number.
    const auto row = [&](std::initializer_list<std::string_view> cells, bool number) {
        std::size_t written = 0;
        for (std::string_view cell : cells) {
            // Counts the cell before it is written, so below this `written` is its position from
            // 1, and 3 means the value cell.
            if (written++ > 0) {
                out.Append(separator);
            }
            out.Append(CsvTextCell(cell, separator, {.formula = !(number && written == 3)}));
        }
        for (; written < width; ++written) {
            out.Append(separator);
        }
        out.Append('\n');
    };
    // A ';' plan is a spreadsheet of a decimal-comma locale: its site figures take the comma
    // too, as the plan's own hours and shares may.
    for (const SiteEntry& e : list.entries) {
        // Works on a copy, leaving the entry as it is for other forms: "12.5" becomes "12,5" in a
        // ';' plan.
        std::string value = e.value;
        if (separator == ';' && !e.text) {
            std::replace(value.begin(), value.end(), '.', ',');
        }
        row({"site", e.section + "." + e.key, value, e.unit}, !e.text);
    }
    for (const std::string& warning : list.warnings) {
        row({"site", "warning", warning, ""}, false);
    }
}

std::string SiteJson(const SiteEntries& list) {
    std::string out = "\"site\":{";
    std::string section;
    for (const SiteEntry& e : list.entries) {
        // `section` starts empty, so the first entry opens an object without closing one. A
        // section returning later would repeat its key.
        if (e.section != section) {
            out += section.empty() ? "" : "},";
            section = e.section;
            out += JsonString(section) + ":{";
        } else {
            out += ',';
        }
        out += JsonString(e.key) + ":" + (e.text ? JsonString(e.value) : e.value);
    }
    // With no entries there is no object to close, and the result is "site":{"warnings":[]}.
    out += section.empty() ? "" : "},";
    out += "\"warnings\":[";
    for (std::size_t i = 0; i < list.warnings.size(); ++i) {
        out += (i > 0 ? "," : "") + JsonString(list.warnings[i]);
    }
    return out + "]}";
}

}  // namespace ovalith::planning
