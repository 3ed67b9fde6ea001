#include "tools/plan.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/capacity.h"
#include "tools/calc_fields.h"
#include "tools/calc_report.h"
#include "tools/value_parsers.h"

namespace {

constexpr std::string_view kColumnsAllowed =
    "the columns are codec, standard, resolution, quality, cameras, fps, days and optionally gop";

// Which column holds each field (-1: absent), and how many columns a row has.
struct Header {
    std::array<int, kFieldCount> column{};
    std::size_t width = 0;
};

std::string At(std::string_view source, long line) {
    return std::string(source) + ":" + std::to_string(line) + ": ";
}

// Bytes of `word` equal to ',' get their high bit set, all others none (exact, with no
// carries between bytes).
std::uint64_t CommaBits(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ 0x2C2C2C2C2C2C2C2CULL;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// Splits `line` at commas into at most `max` fields; returns the number of fields found
// (which may exceed `max`, in which case only the first `max` are stored). Eight bytes
// are searched at a time: plan rows are long runs of short fields, where a byte loop
// spends its time on mispredicted branches.
std::size_t Split(std::string_view line, std::array<std::string_view, kFieldCount>& fields,
                  std::size_t max) {
    std::size_t count = 0;
    std::size_t start = 0;
    const auto cut = [&](std::size_t end) {
        if (count < max) {
            fields[count] = line.substr(start, end - start);
        }
        ++count;
        start = end + 1;
    };
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= line.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, line.data() + i, 8);
            for (std::uint64_t bits = CommaBits(word); bits != 0; bits &= bits - 1) {
                cut(i + static_cast<std::size_t>(std::countr_zero(bits)) / 8);
            }
        }
    }
    for (; i < line.size(); ++i) {
        if (line[i] == ',') {
            cut(i);
        }
    }
    cut(line.size());
    return count;
}

std::string ReadHeader(std::string_view line, const PlanOptions& options, Header& header) {
    header.column.fill(-1);
    std::array<std::string_view, kFieldCount> names;
    header.width = Split(line, names, kFieldCount);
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

bool IsBlank(std::string_view line) { return TrimBlanks(line).empty(); }

// Sums of the figures over all rows, wide enough for any number of rows.
struct Totals {
    WideInt kbps = 0;
    WideInt storage = 0;
};

void WriteCsvTotal(OutputBuffer& out, const Header& header, const Totals& totals,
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
    out.Append(line);
    out.Append(',');
    out.AppendNumber(std::int64_t{result.perCameraKbps});
    out.Append(',');
    out.AppendNumber(result.totalKbps);
    out.Append(',');
    out.AppendNumber(result.storageGB);
    if (options.diskGb) {
        out.Append(',');
        if (const auto days = DaysOnDisk(*options.diskGb, result.totalKbps)) {
            out.AppendNumber(*days);
        }
    }
    out.Append('\n');
}

// Reads one row's fields; returns the problem, or an empty text.
std::string ReadRow(std::string_view line, const Header& header, const PlanOptions& options,
                    CapacityInputs& inputs) {
    std::array<std::string_view, kFieldCount> cells;
    const std::size_t count = Split(line, cells, kFieldCount);
    if (count != header.width) {
        return "the row has " + std::to_string(count) + " fields; the header names " +
               std::to_string(header.width);
    }
    FieldTexts texts;
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const int c = header.column[f];
        texts[f] = c >= 0 ? cells[static_cast<std::size_t>(c)] : kFieldDefaults[f];
    }
    if (options.gop && header.column[static_cast<std::size_t>(Field::Gop)] < 0) {
        texts[static_cast<std::size_t>(Field::Gop)] = *options.gop;
    }
    if (const auto error = ReadFields(texts, inputs)) {
        return std::string(kFieldNames[static_cast<std::size_t>(error->field)]) + " " +
               error->problem;
    }
    return {};
}

}  // namespace

std::string RunPlan(LineReader& lines, std::string_view source, const PlanOptions& options,
                    OutputBuffer& out) {
    std::string_view line;
    LineReader::Status status;
    Header header;
    bool haveHeader = false;
    Totals totals;
    bool firstRow = true;
    while ((status = lines.Next(line)) == LineReader::Status::Line) {
        if (!haveHeader && lines.lineNumber() == 1 && line.starts_with("\xEF\xBB\xBF")) {
            line.remove_prefix(3);  // a byte-order mark left by spreadsheet exports
        }
        if (IsBlank(line)) {
            continue;
        }
        if (!haveHeader) {
            if (std::string problem = ReadHeader(line, options, header); !problem.empty()) {
                return At(source, lines.lineNumber()) + problem;
            }
            haveHeader = true;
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
        if (std::string problem = ReadRow(line, header, options, inputs); !problem.empty()) {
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
    if (!haveHeader) {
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
