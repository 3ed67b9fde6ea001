// The text report of a measured source: its words follow the figures' numbers.
#include <gtest/gtest.h>

#include <string>

#include "measure/measure_output.h"

namespace {

using ovalith::measure::SourceResult;

TEST(MeasureText, PercentileLineCountsWindowsInTheRightNumber) {
    struct Case {
        std::int64_t windows;
        const char* line;
    };
    for (const Case& c :
         {Case{1, "  95th percentile of 1 window: "}, Case{2, "  95th percentile of 2 windows: "},
          Case{21, "  95th percentile of 21 windows: "}}) {
        SourceResult result;
        result.shown = "clip.mp4";
        result.video.emplace_back();
        result.video.back().codec = "h264";
        result.video.back().figures.windowSeconds = 60;
        result.video.back().figures.windows = c.windows;
        result.video.back().figures.wholeWindows = true;
        std::string text;
        ovalith::measure::AppendMeasureText(text, result);
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
}

}  // namespace
