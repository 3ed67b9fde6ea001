#include "tools/plan.h"

#include <array>
#include <cstring>
#include <optional>

#include "core/capacity.h"
#include "tools/calc_fields.h"
#include "tools/calc_report.h"
#include "tools/plan_row.h"
#include "tools/value_parsers.h"

namespace ovalith::calc {

namespace {

constexpr std::string_view kColumnsAllowed =
    "the columns are codec, standard, resolution, quality, cameras, fps, days and optionally gop";

std::string At(std::string_view source, long line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

std::string ReadHeader(std::string_view line, const PlanOptions& options, PlanHeader& header) {
    header.column.fill(-1);
    std::array<std::string_view, kFieldCount> names;
    header.width = SplitFields(line, names, kFieldCount);
    if (header.width > kFieldCount) {
        return "the header has " + std::to_string(header.width) + " columns; " +
               std::string(kColumnsAllowed);
    }
    for (std::size_t c = 0; c < header.width; ++c) {
        const std::string_view name = TrimBlanks(names[c]);
        std::size_t f = 0;
        while (f < kFieldCount && kFieldNames[f] != name) {
            ++f;
        }
        if (f == kFieldCount) {
            return "unknown column " + Quoted(name) + "; " + std::string(kColumnsAllowed);
        }
        if (header.column[f] >= 0) {
            return "column " + Quoted(name) + " appears twice";
        }
        header.column[f] = static_cast<int>(c);
    }
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        if (header.column[f] < 0 && static_cast<Field>(f) != Field::Gop) {
            return "column '" + std::string(kFieldNames[f]) + "' is missing; " +
                   std::string(kColumnsAllowed);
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

// Sums of the figures over all rows, wide enough for any number of rows.
struct Totals {
    WideInt kbps = 0;
    WideInt storage = 0;
};

void WriteCsvTotal(OutputBuffer& out, const PlanHeader& header, const Totals& totals,
                   const PlanOptions& options) {
    out.Append("total");
    // The other input columns and per_camera_kbps stay empty.
    for (std::size_t c = 0; c < header.width; ++c) {
        out.Append(',');
    }
    out.Append(',');
    out.AppendNumber(totals.kbps);
    out.Append(',');
    out.AppendNumber(totals.storage);
    if (options.diskGb) {
        out.Append(',');
        if (const auto days = DaysOnDisk(*options.diskGb, totals.kbps)) {
            out.AppendNumber(*days);
        }
    }
    out.Append('\n');
}

void WriteJsonTotal(OutputBuffer& out, const Totals& totals, const PlanOptions& options) {
    // Written by hand: the sums may exceed 64 bits, which the JSON library cannot hold.
    out.Append("],\"total\":{\"total_kbps\":");
    out.AppendNumber(totals.kbps);
    out.Append(",\"storage_gb\":");
    out.AppendNumber(totals.storage);
    if (options.diskGb) {
        out.Append(",\"disk_gb\":");
        out.AppendNumber(*options.diskGb);
        out.Append(",\"disk_days\":");
        const auto days = DaysOnDisk(*options.diskGb, totals.kbps);
        out.Append(days ? std::to_string(*days) : std::string("null"));
    }
    out.Append("}}\n");
}

void WriteCsvRow(OutputBuffer& out, std::string_view line, const CapacityResult& result,
                 const PlanOptions& options) {
    // One claim for the whole row: the line and up to four numbers with their separators.
    char* at = out.Claim(line.size() + 4 * 21 + 1);
    std::memcpy(at, line.data(), line.size());
    at += line.size();
    *at++ = ',';
    at = OutputBuffer::PutDecimal(at, result.perCameraKbps);
    *at++ = ',';
    at = OutputBuffer::PutDecimal(at, result.totalKbps);
    *at++ = ',';
    at = OutputBuffer::PutDecimal(at, result.storageGB);
    if (options.diskGb) {
        *at++ = ',';
        if (const auto days = DaysOnDisk(*options.diskGb, result.totalKbps)) {
            at = OutputBuffer::PutDecimal(at, *days);
        }
    }
    *at++ = '\n';
    out.Commit(at);
}

}  // namespace

std::string RunPlan(LineReader& lines, std::string_view source, const PlanOptions& options,
                    OutputBuffer& out) {
    std::string_view line;
    LineReader::Status status;
    PlanHeader header;
    std::optional<PlanRowReader> rows;
    Totals totals;
    bool firstRow = true;
    while ((status = lines.Next(line)) == LineReader::Status::Line) {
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
            rows.emplace(header, options.gop);
            if (options.json) {
                out.Append("{\"rows\":[");
            } else {
                out.Append(line);
                out.Append(",per_camera_kbps,total_kbps,storage_gb");
                out.Append(options.diskGb ? ",disk_days\n" : "\n");
            }
            continue;
        }
        CapacityInputs inputs;
        if (std::string problem = rows->Read(line, inputs); !problem.empty()) {
            return At(source, lines.lineNumber()) + problem;
        }
        const CapacityResult result = ComputeCapacity(inputs);
        totals.kbps += result.totalKbps;
        totals.storage += result.storageGB;
        if (options.json) {
            out.Append(firstRow ? "\n" : ",\n");
            AppendJsonReport(out, inputs, result, options.diskGb, false);
        } else {
            WriteCsvRow(out, line, result, options);
        }
        firstRow = false;
        if (!out.FlushIfFull()) {
            return std::string(source) + ": the output could not be written";
        }
    }
    if (status == LineReader::Status::TooLong) {
        return At(source, lines.lineNumber()) + "the line is too long for a plan row";
    }
    if (status == LineReader::Status::ReadError) {
        return std::string(source) + ": read error";
    }
    if (!rows) {
        return std::string(source) + ": the plan is empty; its first line names the columns (" +
               std::string(kColumnsAllowed) + ")";
    }
    if (options.json) {
        out.Append(firstRow ? "" : "\n");
        WriteJsonTotal(out, totals, options);
    } else {
        WriteCsvTotal(out, header, totals, options);
    }
    return {};
}

}  // namespace ovalith::calc
