#pragma once
// The three outputs of measured sources: text, JSON and plan rows (in the plan's columns).

#include <string>
#include <string_view>
#include <vector>

#include "measure/measure_result.h"

namespace ovalith::measure {

/// Which rate of the main video stream a plan row takes as `kbps`.
enum class MeasuredRate { Mean, P95, Peak };

/// The kbit/s a plan row gets from a stream's figures (rounded up).
std::int64_t PlanKbps(const StreamFigures& figures, MeasuredRate use);

/// `text` as it may be printed on a terminal: UTF-8 characters as they are; control
/// characters (C0, DEL, C1), the characters that change the text's direction, backslashes
/// and bytes that are not UTF-8 as \xNN, as every message of ovalith-calc shows names.
std::string Printable(std::string_view text);

/// `text` as UTF-8: each byte that is not part of a well-formed UTF-8 sequence replaced by
/// U+FFFD; `replaced` tells whether any was.
std::string AsUtf8(std::string_view text, bool& replaced);

/// Appends the text report of one measured source.
void AppendMeasureText(std::string& out, const SourceResult& result);

/// The JSON document of all sources, measured or not, with a newline.
std::string MeasureJson(const std::vector<SourceResult>& results, MeasuredRate use);

/// The header of measured plan rows, with a newline.
std::string MeasurePlanHeader();

/// One plan row of a measured source (one camera, the start-up days), with a newline, written
/// by the planning library's plan-row writer (plan_row_writer.h); or, when --plan would
/// refuse that row (its name, a rate of 0 or above its column's top), nothing, and `problem`
/// says why in --plan's words.
std::string MeasurePlanRow(const SourceResult& result, MeasuredRate use, std::string& problem);

}  // namespace ovalith::measure
