/*
 * Reads a plan line by line and hands out its header, then one camera group per call, then an end
 * mark, taking in site rows along the way. It also accepts a finished report as a plan: figure
 * columns are cut off, and total rows and computed site rows are skipped, so their figures are
 * worked out afresh. Site options gather in one shared set as their rows are met and are checked
 * together at the end of input. SiteOptionsWith merges that set with the command line's, so it
 * needs Next to have reached the end first.
 */
#include "planning/plan_file/plan_reader.h"

#include <vector>

#include "core/ascii_case.h"
#include "planning/group/group_columns.h"
#include "planning/text/csv_split.h"
#include "planning/text/joined.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

// "the columns are codec, ... and optionally gop, ...", from the column table.
std::string ColumnsAllowed() {
    return "the columns are " + ColumnNames(ColumnSet::Required, ", ", ", ") + " and optionally " +
           ColumnNames(ColumnSet::Optional, ", ", " and ");
}

// Columns a plan must have, with or without measured bitrates.
bool Required(Field f, bool measured) {
    const Presence presence = ColumnOf(f).presence;
    return presence == Presence::Always || (!measured && presence == Presence::UnlessMeasured);
}

bool IsFigureColumn(std::string_view name) {
    for (std::string_view figure : kFigureColumns) {
        if (SameIgnoringCase(name, figure)) {
            return true;
        }
    }
    return SameIgnoringCase(name, kDiskDaysColumn);
}

// Where the figure columns of ovalith-calc's output start among `names`, or `width` when
// there are none; -1 when they are there but not as it writes them.
long FigureColumnsStart(const std::array<std::string_view, kMaxPlanColumns>& names,
                        std::size_t width) {
    // Stops at the first figure name of whichever kind. For
    // "codec,fps,per_camera_kbps,total_kbps,storage_gb" it stops at 2, leaving three figures.
    std::size_t start = 0;
    while (start < width && !IsFigureColumn(TrimBlanks(names[start]))) {
        ++start;
    }
    if (start == width) {
        return static_cast<long>(width);
    }
    const std::size_t figures = width - start;
    // Accepts the figure columns alone or with disk_days after them. An input column behind them
    // changes the count, or else fails the name check below.
    if (figures != kFigureColumns.size() && figures != kFigureColumns.size() + 1) {
        return -1;
    }
    for (std::size_t i = 0; i < figures; ++i) {
        const std::string_view expected =
            i < kFigureColumns.size() ? kFigureColumns[i] : kDiskDaysColumn;
        // Compares by position, so storage_gb ahead of total_kbps is refused although both names
        // are known.
        if (!SameIgnoringCase(TrimBlanks(names[start + i]), expected)) {
            return -1;
        }
    }
    return static_cast<long>(start);
}

bool IsBlank(std::string_view line) {
    // Rows start with a value; only lines that start with a blank need the full look.
    return line.empty() || ((line[0] == ' ' || line[0] == '\t') && TrimBlanks(line).empty());
}

// The sections of the site figures ovalith-calc writes after the total row.
bool IsFigureRow(std::string_view key) {
    // The dot is part of the prefix, so a key has to name something within the section to count as
    // a figure.
    for (std::string_view section : {"storage.", "array.", "recorders.", "network."}) {
        if (key.starts_with(section)) {
            return true;
        }
    }
    return key == "warning";
}

std::string SiteKeys() {
    std::vector<std::string> keys;
    for (const SiteOptionSpec& spec : kSiteOptionSpecs) {
        keys.push_back("assumptions." + SiteOptionKey(spec));
    }
    return Joined(keys, ", ", " and ");
}

}  // namespace

PlanReader::PlanReader(LineReader& lines, std::string_view source,
                       std::optional<std::string_view> gop)
    : m_lines(lines), m_source(source), m_gop(gop) {
    // Every option at its default until a row gives it.
    ReadSiteOptionValues({}, m_site.options);
}

std::string PlanReader::At() const {
    // Uses the reader's current line, so the message must be built before another line is fetched.
    return m_source + ":" + std::to_string(m_lines.lineNumber()) + ": ";
}

std::string PlanReader::ReadHeader(std::string_view line) {
    PlanHeader& header = m_header;
    // -1 marks a field the plan has no column for; the duplicate and missing checks below both
    // depend on it.
    header.column.fill(-1);
    // UTF-16 with its byte-order mark reads as UTF-8 (line_reader.h); without one, every
    // other byte of a header is a zero.
    if (line.find('\0') != std::string_view::npos) {
        return "the header holds zero bytes, as UTF-16 text without a byte-order mark does; "
               "save the plan as CSV (UTF-8) or as Unicode text with its byte-order mark";
    }
    // Lines end at LF (CRLF too); a CR within the first line is a file with CR-only ends.
    if (line.find('\r') != std::string_view::npos) {
        return "the line ends are CR only, which plans do not use; save the plan with LF or "
               "CRLF line ends";
    }
    header.separator = CsvSplitter::SeparatorOf(line);
    CsvSplitter splitter(header.separator);
    std::array<std::string_view, kMaxPlanColumns> names;
    std::string problem;
    header.width = splitter.Split(line, names, problem);
    if (!problem.empty()) {
        return problem;
    }
    // Guards the array: FigureColumnsStart reads `header.width` names, so a wider header must be
    // turned away first.
    if (header.width > kMaxPlanColumns) {
        return "the header has " + std::to_string(header.width) + " columns; " + ColumnsAllowed();
    }
    const long start = FigureColumnsStart(names, header.width);
    if (start < 0) {
        return "the figure columns " + Joined(kFigureColumns, ", ", " and ") + " (and " +
               std::string(kDiskDaysColumn) +
               ") may only come last, in that order, as ovalith-calc writes them";
    }
    // Only the columns ahead of the figures are matched with the table. The second limit below is
    // tighter than the first, whose extra room is for figure columns.
    header.inputs = static_cast<std::size_t>(start);
    if (header.inputs > kFieldCount) {
        return "the header has " + std::to_string(header.inputs) + " columns; " + ColumnsAllowed();
    }
    for (std::size_t c = 0; c < header.inputs; ++c) {
        const std::string_view name = TrimBlanks(names[c]);
        std::size_t f = 0;
        // `f` serves as index into both the column table and `header.column`, and as the Field
        // value, so the three must share one order.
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
    // Taken after the loop because kbps may be the last column, and its presence waives those
    // marked UnlessMeasured.
    const bool measured = header.column[static_cast<std::size_t>(Field::Kbps)] >= 0;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (header.column[f] < 0 && Required(static_cast<Field>(f), measured)) {
            return "column '" + std::string(kGroupColumns[f].name) + "' is missing; " +
                   ColumnsAllowed();
        }
    }
    if (m_gop && header.column[static_cast<std::size_t>(Field::Gop)] >= 0) {
        return "the plan has a gop column, so --gop cannot be given as well";
    }
    return {};
}

std::string PlanReader::ReadSiteRow() {
    const std::span<const std::string_view> cells = m_rows->siteCells();
    // Relies on the row reader giving a site row at least three cells, since the key and the value
    // are read by index; the unit alone may be absent.
    const std::string_view key = TrimBlanks(cells[1]);
    // A report pads its site rows with empty cells to the table's width, so further cells are
    // accepted as long as they are blank.
    for (std::size_t c = 4; c < cells.size(); ++c) {
        if (!TrimBlanks(cells[c]).empty()) {
            return "a site row has four cells: site, its key, its value and its unit";
        }
    }
    // Comes before the option search, where these keys would be reported as unknown and a report
    // could not be read back.
    if (IsFigureRow(key)) {
        return {};  // a figure ovalith-calc wrote: recomputed, never read
    }
    // The prefix "assumptions." is 12 characters long. A key without it leaves the name empty and
    // ends in the unknown row message.
    const std::string_view name =
        key.starts_with("assumptions.") ? key.substr(12) : std::string_view();
    // The position found also indexes the given, value and line arrays and is cast to SiteOption,
    // so the spec table must keep that enum's order.
    std::size_t i = 0;
    while (i < kSiteOptionCount && SiteOptionKey(kSiteOptionSpecs[i]) != name) {
        ++i;
    }
    if (i == kSiteOptionCount) {
        return "unknown site row " + Quoted(key) + "; the site options are " + SiteKeys();
    }
    const SiteOptionSpec& spec = kSiteOptionSpecs[i];
    // A repeat is refused even when it gives the same value, and the message points to the line
    // stored by the first one.
    if (m_site.options.given[i]) {
        return std::string(key) + " is given twice (first at line " +
               std::to_string(m_site.line[i]) + ")";
    }
    const std::string_view unit = cells.size() > 3 ? TrimBlanks(cells[3]) : std::string_view();
    // The unit may be left out, but one that is given must match exactly, including case; nothing
    // is converted.
    if (!unit.empty() && unit != spec.unit) {
        return std::string(key) + " is in " +
               (spec.unit.empty() ? std::string("no unit") : std::string(spec.unit)) + ", not " +
               Quoted(unit);
    }
    std::int64_t value = 0;
    // A ';' plan writes its decimals with a comma, as its hours and shares.
    if (std::string problem = ParseSiteOption(static_cast<SiteOption>(i), cells[2],
                                              DecimalComma(m_header.separator), value);
        !problem.empty()) {
        return std::string(key) + " " + problem;
    }
    // Stored only after the value has parsed. The line is kept for the repeat message above and
    // for the joint check at the end of input.
    m_site.options.given[i] = true;
    m_site.options.value[i] = value;
    m_site.line[i] = m_lines.lineNumber();
    m_site.any = true;
    return {};
}

std::string PlanReader::Next(Item& item, CameraGroup& group) {
    std::string_view line;
    LineReader::Status status;
    while ((status = m_lines.Next(line)) == LineReader::Status::Line) {
        // Removed before the blank check and the header, or the mark would be taken as part of the
        // first column's name.
        if (!m_rows && m_lines.lineNumber() == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);  // a byte-order mark left by spreadsheet exports
        }
        if (IsBlank(line)) {
            continue;
        }
        // `m_rows` exists once the header is accepted, so it also tells whether the next line is
        // the header or a row.
        if (!m_rows) {
            if (std::string problem = ReadHeader(line); !problem.empty()) {
                return At() + problem;
            }
            m_rows.emplace(m_header, m_gop);
            // Drops the figure columns of a report read back, so that a writer appending its own
            // does not repeat them.
            m_line = m_rows->InputPart(line);
            item = Item::Header;
            return {};
        }
        // Read also settles the row's kind, so it goes before the kind() tests. `group` is passed
        // in for site and total rows too, and is meaningful to the caller only when `item` is
        // Group.
        if (std::string problem = m_rows->Read(line, group); !problem.empty()) {
            return At() + problem;
        }
        if (m_rows->kind() == RowKind::Site) {
            if (std::string problem = ReadSiteRow(); !problem.empty()) {
                return At() + problem;
            }
            // Site and total rows do not end the call: the loop goes on until a group, the end or
            // a problem.
            continue;
        }
        if (m_rows->kind() == RowKind::Total) {
            continue;  // ovalith-calc's sums: recomputed
        }
        m_line = m_rows->InputPart(line);
        item = Item::Group;
        return {};
    }
    if (status == LineReader::Status::TooLong) {
        return At() + "the line is too long for a plan row";
    }
    if (status == LineReader::Status::ReadError) {
        return m_source + ": read error";
    }
    if (!m_rows) {
        return m_source + ": the plan is empty; its first line names the columns (" +
               ColumnsAllowed() + ")";
    }
    // The site rows must make sense together on their own, wherever the command line adds.
    SiteOption culprit{};
    // `culprit` receives the option at fault, which lets the message name the line that gave it
    // instead of the last line read.
    if (std::string problem = CheckSiteOptions(m_site.options, &culprit, true); !problem.empty()) {
        return m_source + ":" + std::to_string(m_site.line[static_cast<std::size_t>(culprit)]) +
               ": " + problem;
    }
    item = Item::End;
    return {};
}

std::string PlanReader::SiteOptionsWith(const SiteOptions* commandLine,
                                        std::optional<SiteOptions>& options) const {
    // Clears an earlier result first, so `options` stays empty when a check fails or when neither
    // source gives an option.
    options.reset();
    if (!m_site.any) {
        if (commandLine != nullptr && AnySiteOption(*commandLine)) {
            // With no site rows the plan has no share in the problem, so the message goes back
            // without the plan's name.
            if (std::string problem = CheckSiteOptions(*commandLine); !problem.empty()) {
                return problem;
            }
            options = *commandLine;
        }
        return {};
    }
    SiteOptions merged = m_site.options;
    if (commandLine != nullptr) {
        // The command line goes in second and wins option by option; options it does not give keep
        // the plan's values.
        merged = MergeSiteOptions(merged, *commandLine);
    }
    // Checked again after merging, because two sets that each make sense alone can still
    // contradict each other together.
    if (std::string problem = CheckSiteOptions(merged); !problem.empty()) {
        return m_source + ": " + problem + " (the plan's site rows taken with the options given)";
    }
    options = merged;
    return {};
}

}  // namespace ovalith::planning
