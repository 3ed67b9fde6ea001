/*
 * Turns a plan's groups into a report on an output buffer, either as CSV that echoes the given
 * lines with figures appended or as one JSON object. Calls must come as Header once, then Row per
 * group, then Total once: in JSON, Header opens the "rows" array and Total closes it. The
 * separator and the number of input columns come from the plan's header, so appended cells line up
 * with the echoed ones. Between rows the writer remembers just whether one has been written, which
 * decides the JSON comma.
 */
#include "planning/output/plan_output.h"

#include <cstring>

#include "core/site_units.h"
#include "planning/output/group_report.h"
#include "planning/output/site_output.h"
#include "planning/plan_file/plan_reader.h"
#include "planning/text/csv_cell.h"
#include "planning/text/csv_split.h"

namespace ovalith::planning {

void PlanWriter::Header(std::string_view line) {
    if (m_options.json) {
        m_out.Append("{\"rows\":[");
        return;
    }
    const char s = m_header.separator;
    m_out.Append(line);
    for (std::string_view name : kFigureColumns) {
        m_out.Append(s);
        m_out.Append(name);
    }
    if (m_options.diskGb) {
        m_out.Append(s);
        m_out.Append(kDiskDaysColumn);
    }
    m_out.Append('\n');
}

void PlanWriter::Row(std::string_view line, const CameraGroup& group, const GroupFigures& figures) {
    if (m_options.json) {
        m_out.Append(m_firstRow ? "\n" : ",\n");
        AppendJsonReport(m_out, group, figures, m_options.diskGb, false, m_extended);
    } else if (const int name = m_header.column[static_cast<std::size_t>(Field::Name)];
               name >= 0 && NeedsFormulaGuard(group.name)) {
        // The row as given, but its name written so that a spreadsheet keeps it as text.
        const auto [start, end] =
            CsvSplitter::CellSpan(line, static_cast<std::size_t>(name), m_header.separator);
        // Replaces the name cell's span and copies the text on both sides of it unchanged, so the
        // row keeps its number of cells and its other values as given.
        const std::string guarded = std::string(line.substr(0, start)) +
                                    CsvTextCell(group.name, m_header.separator) +
                                    std::string(line.substr(end));
        CsvRow(guarded, figures);
    } else {
        CsvRow(line, figures);
    }
    m_firstRow = false;
}

void PlanWriter::CsvRow(std::string_view line, const GroupFigures& figures) {
    // One claim for the whole row: the line and up to four numbers with their separators.
    const char s = m_header.separator;
    // Allows 42 bytes for each of four separators with its number, plus one for the line feed. The
    // Put calls get no end pointer to check against, so a further column must raise this claim
    // first.
    char* at = m_out.Claim(line.size() + 4 * 42 + 1);
    std::memcpy(at, line.data(), line.size());
    at += line.size();
    *at++ = s;
    at = OutputBuffer::PutDecimal(at, figures.perCameraKbps);
    *at++ = s;
    at = OutputBuffer::PutDecimal(at, figures.totalKbps);
    *at++ = s;
    at = OutputBuffer::PutWide(at, figures.storageGB);
    if (m_options.diskGb) {
        *at++ = s;
        // Without a value the cell stays empty, but its separator is already written, so the row
        // keeps the header's width.
        if (const auto days = DaysOnDisk(*m_options.diskGb, figures.dayParts)) {
            at = OutputBuffer::PutWide(at, *days);
        }
    }
    *at++ = '\n';
    m_out.Commit(at);
}

void PlanWriter::Total(const PlanTotals& totals, const SiteSizing* figures,
                       const SiteOptions* options) {
    // Days of the summed bytes on the disk; only asked for when a disk is given.
    const auto days = [&] {
        return DaysOnDisk(m_options.diskGb.value_or(0), totals.exact.dayParts);
    };
    std::optional<SiteEntries> site;
    if (figures != nullptr && options != nullptr) {
        site = ListSite(*figures, *options);
    }
    if (m_options.json) {
        // Written by hand: the sums may exceed 64 bits, which the JSON library cannot hold.
        m_out.Append(m_firstRow ? "" : "\n");
        // Puts the name between quotes without escaping it, which suits the constant column names
        // used here. The text in `before` closes or separates whatever came earlier.
        const auto key = [&](std::string_view before, std::string_view name) {
            m_out.Append(before);
            m_out.Append('"');
            m_out.Append(name);
            m_out.Append("\":");
        };
        key("],\"total\":{", kTotalKbpsColumn);
        m_out.AppendNumber(totals.exact.totalKbps);
        key(",", kStorageGbColumn);
        m_out.AppendNumber(totals.storageGb);
        if (m_options.diskGb) {
            key(",", kDiskGbKey);
            m_out.AppendNumber(*m_options.diskGb);
            key(",", kDiskDaysColumn);
            const auto held = days();
            m_out.Append(held ? site::DecimalText(*held) : std::string("null"));
        }
        m_out.Append("}");
        if (site) {
            m_out.Append(',');
            m_out.Append(SiteJson(*site));
        }
        m_out.Append("}\n");
        return;
    }
    const char s = m_header.separator;
    m_out.Append("total");
    // The other input columns and per_camera_kbps stay empty.
    for (std::size_t c = 0; c <= m_header.inputs; ++c) {
        // The bound is inclusive: with 7 input columns this writes 8 separators, which puts the
        // sum in column 9, under total_kbps, after six empty inputs and an empty per_camera_kbps.
        m_out.Append(s);
    }
    m_out.AppendNumber(totals.exact.totalKbps);
    m_out.Append(s);
    m_out.AppendNumber(totals.storageGb);
    if (m_options.diskGb) {
        m_out.Append(s);
        if (const auto held = days()) {
            m_out.AppendNumber(*held);
        }
    }
    m_out.Append('\n');
    if (site) {
        // Pads site rows to the table's width: the inputs and three figure columns, or four with
        // disk_days.
        AppendSiteCsv(m_out, *site, m_header.inputs + (m_options.diskGb ? 4 : 3), s);
    }
}

}  // namespace ovalith::planning
