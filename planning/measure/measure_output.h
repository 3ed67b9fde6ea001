#pragma once
// The three outputs of measured sources: text, JSON and plan rows (in the plan's columns).

#include <string>
#include <vector>

#include "planning/measure/measure_result.h"

namespace ovalith::measure {

/// Which rate of the main video stream a plan row takes as `kbps`.
enum class MeasuredRate { Mean, P95, Peak };

/// The kbit/s a plan row gets from a stream's figures (rounded up).
std::int64_t PlanKbps(const StreamFigures& figures, MeasuredRate use);

/// Appends the text report of one measured source.
void AppendMeasureText(std::string& out, const SourceResult& result);

/// The JSON document of all sources, measured or not, with a newline.
std::string MeasureJson(const std::vector<SourceResult>& results, MeasuredRate use);

/// The header of measured plan rows, with a newline.
std::string MeasurePlanHeader();

/// One plan row of a measured source (one camera, the start-up days), with a newline.
std::string MeasurePlanRow(const SourceResult& result, MeasuredRate use);

}  // namespace ovalith::measure
