/*
 * Runs a whole plan in one pass: the first line that is not blank fixes the column layout, and
 * each later one is parsed, sized, added to the totals and written before the next is read. The
 * row reader and the writer are created once the header is accepted, so an empty `rows` also means
 * that no header has been seen. The first problem ends the run with a message and leaves earlier
 * rows in the output. Site sizing and the total row need the finished sums, so they come after the
 * last line.
 */
#include "planning/plan.h"

#include <array>
#include <cstring>
#include <optional>

#include "core/capacity.h"
#include "planning/csv_split.h"
#include "planning/group_columns.h"
#include "planning/group_fields.h"
#include "planning/plan_output.h"
#include "planning/plan_row.h"
#include "planning/value_parsers.h"

namespace ovalith::planning {

namespace {

// "the columns are codec, ... and optionally gop, ...", from the column table.
std::string ColumnsAllowed() {
    return "the columns are " + ColumnNames(ColumnSet::Required, ", ", ", ") + " and optionally " +
           ColumnNames(ColumnSet::Optional, ", ", " and ");
}

std::string At(std::string_view source, long line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

// Folds just the ASCII capitals of `a`, so `b` must already be in lower case: "FPS" matches "fps",
// but the other way round it does not.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (c != b[i]) {
            return false;
        }
    }
    return true;
}

// Columns a plan must have, with or without measured bitrates.
bool Required(Field f, bool measured) {
    // A column marked UnlessMeasured is waived once the plan has a kbps column; one marked Always
    // is not.
    const Presence presence = ColumnOf(f).presence;
    return presence == Presence::Always || (!measured && presence == Presence::UnlessMeasured);
}

std::string ReadHeader(std::string_view line, const PlanOptions& options, PlanHeader& header) {
    header.column.fill(-1);
    // Lines end at LF (CRLF too); a CR within the first line is a file with CR-only ends.
    if (line.find('\r') != std::string_view::npos) {
        return "the line ends are CR only, which plans do not use; save the plan with LF or "
               "CRLF line ends";
    }
    header.separator = CsvSplitter::SeparatorOf(line);
    CsvSplitter splitter(header.separator);
    std::array<std::string_view, kFieldCount> names;
    std::string problem;
    header.width = splitter.Split(line, names, problem);
    if (!problem.empty()) {
        return problem;
    }
    // Must come before the loop below, which reads `header.width` names from an array with room
    // for kFieldCount.
    if (header.width > kFieldCount) {
        return "the header has " + std::to_string(header.width) + " columns; " + ColumnsAllowed();
    }
    for (std::size_t c = 0; c < header.width; ++c) {
        const std::string_view name = TrimBlanks(names[c]);
        std::size_t f = 0;
        // The index found here is used for both the column table and `header.column`, and is cast
        // to Field further down, so the table must keep the order of Field.
        while (f < kFieldCount && !SameIgnoringCase(name, kGroupColumns[f].name)) {
            ++f;
        }
        if (f == kFieldCount) {
            return "unknown column " + Quoted(name) + "; " + ColumnsAllowed();
        }
        if (header.column[f] >= 0) {
            return "column " + Quoted(name) + " appears twice";
        }
        header.column[f] = static_cast<int>(c);
    }
    // Waits until all names are placed, because kbps may stand after the columns it makes
    // optional.
    const bool measured = header.column[static_cast<std::size_t>(Field::Kbps)] >= 0;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (header.column[f] < 0 && Required(static_cast<Field>(f), measured)) {
            return "column '" + std::string(kGroupColumns[f].name) + "' is missing; " +
                   ColumnsAllowed();
        }
    }
    if (options.gop && header.column[static_cast<std::size_t>(Field::Gop)] >= 0) {
        return "the plan has a gop column, so --gop cannot be given as well";
    }
    return {};
}

bool IsBlank(std::string_view line) {
    // Rows start with a value; only lines that start with a blank need the full look.
    return line.empty() || ((line[0] == ' ' || line[0] == '\t') && TrimBlanks(line).empty());
}

bool HasSiteColumns(const PlanHeader& header) {
    // Fields from kTableFieldCount up are the ones that make a plan extended; -1 in `column` means
    // the plan lacks that field.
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
    std::string_view line;
    LineReader::Status status;
    PlanHeader header;
    std::optional<PlanRowReader> rows;
    std::optional<PlanWriter> writer;
    PlanTotals totals;
    while ((status = lines.Next(line)) == LineReader::Status::Line) {
        // Left in place, the mark would become part of the first column's name and make it
        // unknown. Later lines are not touched.
        if (!rows && lines.lineNumber() == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);  // a byte-order mark left by spreadsheet exports
        }
        if (IsBlank(line)) {
            continue;
        }
        if (!rows) {
            if (std::string problem = ReadHeader(line, options, header); !problem.empty()) {
                return At(source, lines.lineNumber()) + problem;
            }
            // From here on each line that is not blank is read as a row with this layout.
            rows.emplace(header, options.gop);
            writer.emplace(out, options, header, HasSiteColumns(header) || options.site != nullptr);
            writer->Header(line);
            continue;
        }
        CameraGroup group;
        if (std::string problem = rows->Read(line, group); !problem.empty()) {
            return At(source, lines.lineNumber()) + problem;
        }
        const GroupFigures figures = FiguresOf(group);
        totals.Add(figures);
        // The group's name is a view into the reader's line, so the row is written, and its name
        // copied if kept, before the next line is fetched.
        writer->Row(line, group, figures);
        if (options.keep != nullptr) {
            KeptGroup& kept = options.keep->emplace_back();
            kept.inputs = group;
            kept.name = std::string(group.name);
            kept.figures = figures;
        }
        // Checked between rows, so the buffer can empty itself as the plan streams through and a
        // failed write stops the run early.
        if (!out.FlushIfFull()) {
            return std::string(source) + ": the output could not be written";
        }
    }
    // The loop ends on whatever status is not a line; an ordinary end of input passes both checks.
    if (status == LineReader::Status::TooLong) {
        return At(source, lines.lineNumber()) + "the line is too long for a plan row";
    }
    if (status == LineReader::Status::ReadError) {
        return std::string(source) + ": read error";
    }
    if (!rows) {
        return std::string(source) + ": the plan is empty; its first line names the columns (" +
               ColumnsAllowed() + ")";
    }
    if (options.keep != nullptr) {
        // The views were into the reader's lines; they now point at the kept copies.
        for (KeptGroup& kept : *options.keep) {
            // Done after the last group is added: should the container move its elements while
            // growing, a view of a short name set earlier could be left pointing at the old place.
            kept.inputs.name = kept.name;
        }
    }
    std::optional<SiteSizing> site;
    if (options.site != nullptr) {
        site.emplace();
        // The rows are already written when sizing fails, so the output then lacks its total.
        if (std::string problem = SizePlan(totals, *options.site, *site); !problem.empty()) {
            return std::string(source) + ": " + problem;
        }
    }
    writer->Total(totals, site ? &*site : nullptr);
    // Filled on success alone; after a problem the caller's summary is unchanged.
    if (summary != nullptr) {
        summary->totals = totals;
        summary->site = std::move(site);
        summary->extended = writer->extended();
    }
    return {};
}

}  // namespace ovalith::planning
