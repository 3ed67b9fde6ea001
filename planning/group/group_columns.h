#pragma once
// Every column of a camera group, described once: its header name and JSON key, how its
// text is read and what range it takes, its default, unit, --help text and report
// heading, and where its value lives in a CameraGroup. The readers (group_fields.cpp,
// plan_row.cpp, plan.cpp), the writers (group_report.cpp, html_report.cpp), ovalith-calc's
// --help and the plan benchmarks all follow this table, so a new column is core's
// arithmetic, one entry here and its tests.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/capacity.h"
#include "core/limits.h"
#include "core/site_plan.h"
#include "planning/group/group_fields.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

/// How a column's text is read.
enum class ColumnKind : std::uint8_t {
    Keyword,     ///< one word of a list, read by `parseKeyword`, kept as its index
    Whole,       ///< a whole number
    Hundredths,  ///< a number with up to two decimals, kept in hundredths
    Label,       ///< UTF-8 text without control characters, kept in CameraGroup::name
};

/// When a plan must have a column.
enum class Presence : std::uint8_t {
    Always,          ///< every plan names it and every row fills it
    UnlessMeasured,  ///< a plan without a kbps column names it and fills it in every row
    Optional,        ///< an absent column or empty cell takes the default
};

/// One column of a camera group.
struct GroupColumn {
    Field field;                 ///< the field it fills; the table is in Field order
    std::string_view name;       ///< header name; the option is "--" + name with '_' as '-'
    std::string_view jsonKey;    ///< key of the value in JSON output
    ColumnKind kind;             ///< how its text is read
    std::int64_t low;            ///< smallest value (Hundredths: in hundredths)
    std::int64_t high;           ///< largest value; fps also the resolution's own limit
    bool hasDefault;             ///< a value not given takes `fallback`
    std::int64_t fallback;       ///< value when not given (Keyword: the index)
    Presence presence;           ///< when a plan must give it
    bool replacedByKbps;         ///< unused, and may be empty, beside a measured bitrate
    std::string_view unit;       ///< unit of its values, empty for none
    std::string_view valueText;  ///< --help's value column; empty: keywords or range and unit
    std::string_view help;       ///< --help's explanation (see ColumnHelp's @PLACES@)
    std::string_view helpNote;   ///< --help's words after the default, may be empty
    std::string_view heading;    ///< report heading; empty: shown in the "Main stream" cell
    Parsed<std::int32_t> (*parseKeyword)(std::string_view);  ///< Keyword: reads a word
    std::string_view (*keywordName)(std::int32_t);           ///< Keyword: the word of a value
    std::int64_t (*load)(const CameraGroup&);                ///< its value in a group
    void (*store)(CameraGroup&, std::int64_t);               ///< sets its value in a group

    /// True for one of the dialog's eight inputs; the others are site-planning columns.
    constexpr bool table() const { return static_cast<std::size_t>(field) < kTableFieldCount; }
};

namespace column_detail {

template <typename Enum, Parsed<Enum> (*Parse)(std::string_view)>
Parsed<std::int32_t> AsIndex(std::string_view text) {
    auto parsed = Parse(text);
    return {static_cast<std::int32_t>(parsed.value), std::move(parsed.problem)};
}

template <typename Enum, std::string_view (*Name)(Enum)>
std::string_view NameOfIndex(std::int32_t index) {
    return Name(static_cast<Enum>(index));
}

}  // namespace column_detail

/// Every column, in Field order.
inline constexpr std::array<GroupColumn, kFieldCount> kGroupColumns = {{
    {Field::Codec, "codec", "codec", ColumnKind::Keyword, 0, 1, true,
     static_cast<std::int64_t>(kStartupInputs.encodeMode), Presence::UnlessMeasured, true, "", "",
     "Encoding; @CODEC_TEXTS@ too", "", "", &column_detail::AsIndex<EncodeMode, &ParseCodec>,
     &column_detail::NameOfIndex<EncodeMode, &CodecName>,
     [](const CameraGroup& g) -> std::int64_t {
         return static_cast<std::int64_t>(g.table.encodeMode);
     },
     [](CameraGroup& g, std::int64_t v) { g.table.encodeMode = static_cast<EncodeMode>(v); }},
    {Field::Standard, "standard", "standard", ColumnKind::Keyword, 0, 1, true,
     static_cast<std::int64_t>(kStartupInputs.videoStandard), Presence::UnlessMeasured, true, "",
     "", "Video standard, reference frame rate @REFERENCE_FPS@", "", "",
     &column_detail::AsIndex<VideoStandard, &ParseStandard>,
     &column_detail::NameOfIndex<VideoStandard, &StandardName>,
     [](const CameraGroup& g) -> std::int64_t {
         return static_cast<std::int64_t>(g.table.videoStandard);
     },
     [](CameraGroup& g, std::int64_t v) { g.table.videoStandard = static_cast<VideoStandard>(v); }},
    {Field::Resolution, "resolution", "resolution", ColumnKind::Keyword, 0, kResolutionRows - 1,
     true, kStartupInputs.resolution, Presence::UnlessMeasured, true, "", "NAME", "@KEYWORDS@", "",
     "", &ParseResolution, &ResolutionName,
     [](const CameraGroup& g) -> std::int64_t { return g.table.resolution; },
     [](CameraGroup& g, std::int64_t v) { g.table.resolution = static_cast<std::int32_t>(v); }},
    {Field::Quality, "quality", "quality", ColumnKind::Keyword, 0, kQualityColumns - 1, true,
     kStartupInputs.quality, Presence::UnlessMeasured, true, "", "LEVEL", "@KEYWORDS@", "", "",
     &ParseQuality, &QualityName,
     [](const CameraGroup& g) -> std::int64_t { return g.table.quality; },
     [](CameraGroup& g, std::int64_t v) { g.table.quality = static_cast<std::int32_t>(v); }},
    {Field::Cameras, "cameras", "cameras", ColumnKind::Whole, kMinCameras, site::kMaxGroupCameras,
     true, kStartupInputs.cameraCount, Presence::Always, false, "", "", "Number of cameras", "",
     "Cameras", nullptr, nullptr,
     [](const CameraGroup& g) -> std::int64_t { return g.table.cameraCount; },
     [](CameraGroup& g, std::int64_t v) { g.table.cameraCount = static_cast<std::int32_t>(v); }},
    {Field::Fps, "fps", "fps", ColumnKind::Whole, kMinFrameRate, kMaxFrameRateLowRows, true,
     kStartupInputs.frameRate, Presence::UnlessMeasured, true, "", "",
     "Frames per second: up to @LOW_ROWS_FPS@ for @LOW_ROWS@, else @HIGH_ROWS_FPS@", "", "",
     nullptr, nullptr, [](const CameraGroup& g) -> std::int64_t { return g.table.frameRate; },
     [](CameraGroup& g, std::int64_t v) { g.table.frameRate = static_cast<std::int32_t>(v); }},
    {Field::Days, "days", "days", ColumnKind::Whole, 0, site::kMaxGroupDays, true,
     kStartupInputs.days, Presence::Always, false, "", "", "Recording period in days", "", "Days",
     nullptr, nullptr, [](const CameraGroup& g) -> std::int64_t { return g.table.days; },
     [](CameraGroup& g, std::int64_t v) { g.table.days = static_cast<std::int32_t>(v); }},
    {Field::Gop, "gop", "gop", ColumnKind::Whole, kMinGop, kMaxGop, true, kStartupInputs.gop,
     Presence::Optional, true, "", "", "GOP factor", "with --plan: for a plan without gop", "",
     nullptr, nullptr, [](const CameraGroup& g) -> std::int64_t { return g.table.gop; },
     [](CameraGroup& g, std::int64_t v) { g.table.gop = static_cast<std::int32_t>(v); }},
    {Field::Name, "name", "name", ColumnKind::Label, 0, 0, true, 0, Presence::Optional, false, "",
     "TEXT", "Label of the group, echoed", "", "Name", nullptr, nullptr, nullptr, nullptr},
    {Field::Kbps, "kbps", "kbps", ColumnKind::Whole, 1, site::kMaxMainKbps, false, 0,
     Presence::Optional, false, "kbit/s", "",
     "Measured main stream of one camera; replaces the table figure", "", "Main kbit/s", nullptr,
     nullptr, [](const CameraGroup& g) -> std::int64_t { return g.kbps; },
     [](CameraGroup& g, std::int64_t v) { g.kbps = v; }},
    {Field::SubKbps, "sub_kbps", "sub_kbps", ColumnKind::Whole, 0, site::kMaxSubKbps, true, 0,
     Presence::Optional, false, "kbit/s", "", "Sub stream recorded per camera", "", "Sub kbit/s",
     nullptr, nullptr, [](const CameraGroup& g) -> std::int64_t { return g.subKbps; },
     [](CameraGroup& g, std::int64_t v) { g.subKbps = v; }},
    {Field::AudioKbps, "audio_kbps", "audio_kbps", ColumnKind::Whole, 0, site::kMaxAudioKbps, true,
     0, Presence::Optional, false, "kbit/s", "", "Audio recorded per camera", "", "Audio kbit/s",
     nullptr, nullptr, [](const CameraGroup& g) -> std::int64_t { return g.audioKbps; },
     [](CameraGroup& g, std::int64_t v) { g.audioKbps = v; }},
    {Field::Hours, "hours", "hours", ColumnKind::Hundredths, 0, site::kFullDayHundredths, true,
     site::kFullDayHundredths, Presence::Optional, false, "h", "",
     "Recorded hours a day, up to two decimals", "", "Hours a day", nullptr, nullptr,
     [](const CameraGroup& g) -> std::int64_t { return g.hours; },
     [](CameraGroup& g, std::int64_t v) { g.hours = v; }},
    {Field::EventPct, "event_pct", "event_pct", ColumnKind::Hundredths, 0,
     site::kFullShareHundredths, true, site::kFullShareHundredths, Presence::Optional, false, "%",
     "", "Share of those hours recorded (motion/event), up to two decimals", "", "Event %", nullptr,
     nullptr, [](const CameraGroup& g) -> std::int64_t { return g.eventPct; },
     [](CameraGroup& g, std::int64_t v) { g.eventPct = v; }},
}};

namespace column_detail {

// Each entry in its place, its range holding its default: a missing or misplaced entry
// does not compile. (Which function pointers a kind needs is checked by the tests: some
// compilers do not compare function addresses in constant expressions.)
constexpr bool Complete() {
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const GroupColumn& c = kGroupColumns[f];
        if (static_cast<std::size_t>(c.field) != f || c.name.empty() || c.jsonKey.empty() ||
            c.help.empty() || c.low > c.high ||
            (c.hasDefault && c.kind != ColumnKind::Label &&
             (c.fallback < c.low || c.fallback > c.high)) ||
            (c.replacedByKbps && !c.table()) || (c.presence != Presence::Optional && !c.table())) {
            return false;
        }
    }
    return true;
}
static_assert(Complete(), "every Field needs its one complete entry in kGroupColumns");

}  // namespace column_detail

/// The entry of `field`.
constexpr const GroupColumn& ColumnOf(Field field) {
    return kGroupColumns[static_cast<std::size_t>(field)];
}

/// Column name of a field.
constexpr std::string_view ColumnName(Field field) { return ColumnOf(field).name; }

/// Which columns ColumnNames lists.
enum class ColumnSet : std::uint8_t {
    Required,  ///< those a plan without a kbps column must name
    Optional,  ///< the others
    Always,    ///< those every plan must name
    Table,     ///< those that give the bitrate when a row has no kbps
};

/// Names of the columns of `set` in table order, joined by `separator`, the last two by
/// `last` ("codec, standard and days").
std::string ColumnNames(ColumnSet set, std::string_view separator, std::string_view last);

/// --help's value column of a column: its text, else its keywords ("h264|h265") or its
/// range and unit ("0..24 h").
std::string ColumnValueText(const GroupColumn& column);

/// --help's explanation of a column, its default (with any note) appended; the facts it
/// names come from core: @KEYWORDS@ (the column's keywords), @CODEC_TEXTS@ (the codec list's
/// texts),
/// @REFERENCE_FPS@, @LOW_ROWS@, @LOW_ROWS_FPS@ and @HIGH_ROWS_FPS@.
std::string ColumnHelp(const GroupColumn& column);

/// Text of a column's value as the outputs print it: its keyword, whole number or
/// decimal (hours "12.5"); a label has none.
std::string ColumnValueOf(const GroupColumn& column, std::int64_t value);

}  // namespace ovalith::planning
