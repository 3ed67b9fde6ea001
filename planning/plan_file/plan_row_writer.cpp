/*
 * Turns camera groups into plan row text and proves each row by parsing it again. Row builds the
 * line in m_line, pads it, hands it to the writer's own PlanRowReader, then compares the result
 * with the group column by column; text comes back only if every step passes. Writer and reader
 * share one column list and separator, so they agree on the layout. Row reuses m_line and the
 * reader's state, so calls on one writer must not overlap.
 */
#include "planning/plan_file/plan_row_writer.h"

#include <algorithm>
#include <utility>

#include "planning/group/group_columns.h"
#include "planning/text/line_reader.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

PlanHeader HeaderOf(const std::vector<Field>& columns, char separator) {
    PlanHeader header;
    // The array starts zeroed and 0 is a valid column, so without -1 every absent field would seem
    // to sit in the first column.
    header.column.fill(-1);
    header.separator = separator;
    header.width = header.inputs = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c) {
        header.column[static_cast<std::size_t>(columns[c])] = static_cast<int>(c);
    }
    return header;
}

}  // namespace

std::string PlanDecimal(std::string text, char separator) {
    if (separator == ';') {
        std::replace(text.begin(), text.end(), '.', ',');
    }
    return text;
}

// m_reader is built from m_columns, which must be declared before it, because the parameter has
// been moved from by then.
PlanRowWriter::PlanRowWriter(std::vector<Field> columns, char separator, CsvGuards nameGuards)
    : m_columns(std::move(columns)),
      m_separator(separator),
      m_nameGuards(nameGuards),
      m_reader(HeaderOf(m_columns, separator), std::nullopt) {}

std::string PlanRowWriter::HeaderLine() const {
    std::string line;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        line += (c == 0 ? "" : std::string(1, m_separator)) + std::string(ColumnName(m_columns[c]));
    }
    return line;
}

std::string PlanRowWriter::Row(const CameraGroup& group, FieldSet empty, std::string& problem) {
    problem.clear();
    m_line.clear();
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const GroupColumn& column = ColumnOf(m_columns[c]);
        if (c > 0) {
            m_line += m_separator;
        }
        // The separator is already written, so an empty cell keeps its place: "a,,b".
        if (empty[static_cast<std::size_t>(column.field)]) {
            continue;
        }
        if (column.kind == ColumnKind::Label) {
            m_line += CsvTextCell(group.name, m_separator, m_nameGuards);
            continue;
        }
        std::string text = ColumnValueOf(column, column.load(group));
        m_line += column.kind == ColumnKind::Hundredths ? PlanDecimal(std::move(text), m_separator)
                                                        : text;
    }
    const std::size_t length = m_line.size();
    // Padding goes in before the view is taken, since appending may move the buffer; the view's
    // length leaves it out.
    m_line.append(LineReader::kPadding, '\0');
    const std::string_view line(m_line.data(), length);

    // Read back as --plan reads the row: accepted, a group, and the same values.
    CameraGroup read;
    problem = m_reader.Read(line, read);
    // The reader accepts site and total rows without a problem text, so only the kind reveals
    // them.
    if (problem.empty() && m_reader.kind() != RowKind::Group) {
        const bool site = m_reader.kind() == RowKind::Site;
        problem = "its first cell " + Quoted(site ? m_reader.siteCells()[0] : "total") +
                  " makes it ovalith-calc's own " + (site ? "site" : "total") + " row, not a group";
    }
    for (std::size_t c = 0; c < m_columns.size() && problem.empty(); ++c) {
        const GroupColumn& column = ColumnOf(m_columns[c]);
        if (empty[static_cast<std::size_t>(column.field)]) {
            continue;
        }
        // Reading trims a name's blank ends, as it does in every plan.
        const bool same = column.kind == ColumnKind::Label
                              ? read.name == TrimBlanks(group.name)
                              : column.load(read) == column.load(group);
        if (!same) {
            problem = std::string(column.name) + " reads back as another value";
        }
    }
    if (!problem.empty()) {
        return {};
    }
    return std::string(line);
}

}  // namespace ovalith::planning
