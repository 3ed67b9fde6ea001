// The text report of a measured source: its words follow the figures' numbers. The plan row
// of a measured source: what is written reads back with --plan as the same values, and a
// value --plan would refuse is said, not written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/measure_output.h"
#include "planning/group/group_columns.h"
#include "planning/plan_file/plan_reader.h"
#include "planning/text/line_reader.h"

namespace {

using ovalith::measure::MeasuredRate;
using ovalith::measure::MeasurePlanHeader;
using ovalith::measure::MeasurePlanRow;
using ovalith::measure::SourceResult;
namespace planning = ovalith::planning;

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

// A measured source with a made-up measurement: one video stream of `kbps` (every rate the
// same), audio of `audioKbps`.
SourceResult Measured(const std::string& name, const std::string& codec, std::int64_t kbps,
                      std::int64_t audioKbps) {
    SourceResult result;
    result.shown = result.planName = name;
    result.video.emplace_back();
    result.video.back().codec = codec;
    auto& f = result.video.back().figures;
    f.meanKbps = f.p95Kbps = f.peakKbps = kbps;
    if (audioKbps > 0) {
        result.audio.emplace_back();
        result.audio.back().codec = "aac";
        result.audio.back().figures.meanKbps = audioKbps;
    }
    return result;
}

// A kept copy of a group --plan read.
struct ReadGroup {
    std::string name;
    planning::CameraGroup group;
};

// The groups --plan reads from `plan`, or the problem it refuses it with.
std::vector<ReadGroup> ReadPlan(const std::string& plan, std::string& problem) {
    planning::LineReader lines(planning::MemorySource(plan));
    planning::PlanReader reader(lines, "plan.csv", std::nullopt);
    std::vector<ReadGroup> groups;
    for (;;) {
        planning::PlanReader::Item item{};
        planning::CameraGroup group;
        problem = reader.Next(item, group);
        if (!problem.empty() || item == planning::PlanReader::Item::End) {
            return groups;
        }
        if (item == planning::PlanReader::Item::Group) {
            groups.push_back({std::string(group.name), group});
        }
    }
}

TEST(MeasurePlanRow, ReadsBackWithPlanAsTheSameValues) {
    const std::int64_t top = planning::ColumnOf(planning::Field::Kbps).high;
    const std::int64_t audioTop = planning::ColumnOf(planning::Field::AudioKbps).high;
    const struct {
        SourceResult source;
        std::string row;
    } cases[] = {
        // Every character a cell must guard, and the bitrate at the column's top.
        {Measured("=Gate \"3\", east; B", "hevc", top, audioTop),
         "\"'=Gate \"\"3\"\", east; B\",h265," + std::to_string(top) + "," +
             std::to_string(audioTop) + ",1,7\n"},
        // A ';' is quoted too, for a spreadsheet that takes ';' for the separator.
        {Measured("hall;2.mp4", "h264", 1, 0), "\"hall;2.mp4\",h264,1,0,1,7\n"},
        // A codec a plan has no word for leaves the cell empty: the bitrate replaces it.
        {Measured("old.avi", "mpeg4", 900, 0), "old.avi,,900,0,1,7\n"},
    };
    std::string plan = MeasurePlanHeader();
    EXPECT_EQ(plan, "name,codec,kbps,audio_kbps,cameras,days\n");
    for (const auto& c : cases) {
        std::string problem;
        const std::string row = MeasurePlanRow(c.source, MeasuredRate::Mean, problem);
        EXPECT_EQ(problem, "") << c.source.planName;
        EXPECT_EQ(row, c.row);
        plan += row;
    }
    std::string problem;
    const std::vector<ReadGroup> read = ReadPlan(plan, problem);
    ASSERT_EQ(problem, "");
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < read.size(); ++i) {
        const SourceResult& source = cases[i].source;
        const planning::CameraGroup& g = read[i].group;
        EXPECT_EQ(read[i].name, source.planName);
        EXPECT_TRUE(g.measured);
        EXPECT_EQ(g.kbps, source.video.front().figures.meanKbps);
        EXPECT_EQ(g.audioKbps, source.audio.empty() ? 0 : source.audio.front().figures.meanKbps);
        EXPECT_EQ(g.table.cameraCount, 1);
        EXPECT_EQ(g.table.days, 7);
    }
    EXPECT_EQ(read[0].group.table.encodeMode, ovalith::EncodeMode::H265);
}

TEST(MeasurePlanRow, AValuePlanWouldRefuseIsSaidNotWritten) {
    const std::string top = std::to_string(planning::ColumnOf(planning::Field::Kbps).high);
    const std::int64_t audioTop = planning::ColumnOf(planning::Field::AudioKbps).high;
    const struct {
        SourceResult source;
        std::string problem;
    } cases[] = {
        {Measured("cam.mp4", "h264", std::stoll(top) + 1, 0),
         "kbps '" + std::to_string(std::stoll(top) + 1) + "' is out of range; use 1 to " + top},
        {Measured("cam.mp4", "h264", 0, 0), "kbps '0' is out of range; use 1 to " + top},
        {Measured("cam.mp4", "h264", 512, audioTop + 1),
         "audio_kbps '" + std::to_string(audioTop + 1) + "' is out of range; use 0 to " +
             std::to_string(audioTop)},
        {Measured("site", "h264", 512, 0),
         "its first cell 'site' makes it ovalith-calc's own site row, not a group"},
        {Measured("tab\there", "h264", 512, 0),
         "name 'tab\\x09here' is not allowed; use UTF-8 text without control or "
         "direction-changing characters"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(MeasurePlanRow(c.source, MeasuredRate::Mean, problem), "");
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
