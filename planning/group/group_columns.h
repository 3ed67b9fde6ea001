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
#include <type_traits>
#include <utility>

#include "core/capacity.h"
#include "core/domain_limits.h"
#include "core/site_plan.h"
#include "core/units.h"
#include "planning/group/camera_group.h"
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

/// Where the planner's form shows a column: its label's language key, which of the form's
/// two columns and which row, and for a drop-down list the height it opens to.
struct FormRow {
    std::string_view label{};  ///< language key of the label before the field
    bool right = false;        ///< in the form's right column, else its left one
    int row = 0;               ///< row in that column, from the top
    int listHeight = 0;        ///< a drop-down list's height in dialog units; 0: an edit field
};

/// Where the planner's group list shows a column: its heading's language key, its place
/// among the list's cells from 0 (the list's own figure cells keep the places the window
/// gives them) and its width in dialog units (0: the heading's). No heading: not listed.
struct ListCell {
    std::string_view heading{};  ///< language key of its heading; empty: not listed
    int place = -1;              ///< its place among the list's cells
    int width = 0;               ///< width in dialog units, 0: the heading's
};

/// One column of a camera group. The table below names its members (designated
/// initializers); a member not named takes the default given here.
struct GroupColumn {
    Field field{};                    ///< the field it fills; the table is in Field order
    std::string_view name{};          ///< header name; the option is "--" + name with '_' as '-'
    std::string_view jsonKey = name;  ///< key of the value in JSON output: the name
    ColumnKind kind = ColumnKind::Whole;     ///< how its text is read
    std::int64_t low = 0;                    ///< smallest value (Hundredths: in hundredths)
    std::int64_t high = 0;                   ///< largest value; fps also the resolution's own limit
    bool hasDefault = true;                  ///< a value not given takes `fallback`
    std::int64_t fallback = 0;               ///< value when not given (Keyword: the index)
    Presence presence = Presence::Optional;  ///< when a plan must give it
    bool replacedByKbps = false;   ///< unused, and may be empty, beside a measured bitrate
    std::string_view unit{};       ///< unit of its values, empty for none
    std::string_view valueText{};  ///< --help's value column; empty: keywords or range and unit
    std::string_view help{};       ///< --help's explanation (see ColumnHelp's @PLACES@)
    std::string_view helpNote{};   ///< --help's words after the default, may be empty
    std::string_view heading{};    ///< report heading; empty: shown in the "Main stream" cell
    /// Hundredths: the number its value is divided by where it multiplies a day's bytes
    /// (hours in hundredths: 100; a share in hundredths of a percent: 10,000), 1 when it
    /// is no such factor. Every such factor must keep a day's bytes whole in
    /// 1/site::kByteParts byte, which the table checks as it compiles.
    std::int64_t dayBytesDivisor = 0;
    FormRow form{};   ///< where the planner's form shows it
    ListCell list{};  ///< where the planner's group list shows it, if it does
    Parsed<std::int32_t> (*parseKeyword)(std::string_view) = nullptr;  ///< Keyword: reads a word
    std::string_view (*keywordName)(std::int32_t) = nullptr;  ///< Keyword: the word of a value
    std::int64_t (*load)(const CameraGroup&) = nullptr;       ///< its value in a group
    void (*store)(CameraGroup&, std::int64_t) = nullptr;      ///< sets its value in a group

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

// The value of a table field (`Member` of CapacityInputs) or of another field (`Member` of
// CameraGroup), as a whole number, and back.
template <auto Member>
std::int64_t LoadTable(const CameraGroup& g) {
    return static_cast<std::int64_t>(g.table.*Member);
}
template <auto Member>
void StoreTable(CameraGroup& g, std::int64_t v) {
    g.table.*Member = static_cast<std::remove_reference_t<decltype(g.table.*Member)>>(v);
}
template <auto Member>
std::int64_t Load(const CameraGroup& g) {
    return g.*Member;
}
template <auto Member>
void Store(CameraGroup& g, std::int64_t v) {
    g.*Member = v;
}

}  // namespace column_detail

/// Every column, in Field order.
inline constexpr std::array<GroupColumn, kFieldCount> kGroupColumns = {{
    {.field = Field::Codec,
     .name = "codec",
     .kind = ColumnKind::Keyword,
     .low = 0,
     .high = 1,
     .fallback = static_cast<std::int64_t>(kStartupInputs.encodeMode),
     .presence = Presence::UnlessMeasured,
     .replacedByKbps = true,
     .help = "Encoding; @CODEC_TEXTS@ too",
     .form = {.label = "Calc.EncodeMode", .row = 2, .listHeight = 80},
     .parseKeyword = &column_detail::AsIndex<EncodeMode, &ParseCodec>,
     .keywordName = &column_detail::NameOfIndex<EncodeMode, &CodecName>,
     .load = &column_detail::LoadTable<&CapacityInputs::encodeMode>,
     .store = &column_detail::StoreTable<&CapacityInputs::encodeMode>},
    {.field = Field::Standard,
     .name = "standard",
     .kind = ColumnKind::Keyword,
     .low = 0,
     .high = 1,
     .fallback = static_cast<std::int64_t>(kStartupInputs.videoStandard),
     .presence = Presence::UnlessMeasured,
     .replacedByKbps = true,
     .help = "Video standard, reference frame rate @REFERENCE_FPS@",
     .form = {.label = "Calc.P/N", .row = 3, .listHeight = 80},
     .parseKeyword = &column_detail::AsIndex<VideoStandard, &ParseStandard>,
     .keywordName = &column_detail::NameOfIndex<VideoStandard, &StandardName>,
     .load = &column_detail::LoadTable<&CapacityInputs::videoStandard>,
     .store = &column_detail::StoreTable<&CapacityInputs::videoStandard>},
    {.field = Field::Resolution,
     .name = "resolution",
     .kind = ColumnKind::Keyword,
     .low = 0,
     .high = kResolutionRows - 1,
     .fallback = kStartupInputs.resolution,
     .presence = Presence::UnlessMeasured,
     .replacedByKbps = true,
     .valueText = "NAME",
     .help = "@KEYWORDS@",
     .form = {.label = "Calc.Resolution", .row = 4, .listHeight = 120},
     .parseKeyword = &ParseResolution,
     .keywordName = &ResolutionName,
     .load = &column_detail::LoadTable<&CapacityInputs::resolution>,
     .store = &column_detail::StoreTable<&CapacityInputs::resolution>},
    {.field = Field::Quality,
     .name = "quality",
     .kind = ColumnKind::Keyword,
     .low = 0,
     .high = kQualityColumns - 1,
     .fallback = kStartupInputs.quality,
     .presence = Presence::UnlessMeasured,
     .replacedByKbps = true,
     .valueText = "LEVEL",
     .help = "@KEYWORDS@",
     .form = {.label = "Calc.Quality", .row = 5, .listHeight = 100},
     .parseKeyword = &ParseQuality,
     .keywordName = &QualityName,
     .load = &column_detail::LoadTable<&CapacityInputs::quality>,
     .store = &column_detail::StoreTable<&CapacityInputs::quality>},
    {.field = Field::Cameras,
     .name = "cameras",
     .low = kMinCameras,
     .high = site::kMaxGroupCameras,
     .fallback = kStartupInputs.cameraCount,
     .presence = Presence::Always,
     .help = "Number of cameras",
     .heading = "Cameras",
     .form = {.label = "Planner.Cameras", .row = 1},
     .list = {.heading = "Planner.Cameras", .place = 1},
     .load = &column_detail::LoadTable<&CapacityInputs::cameraCount>,
     .store = &column_detail::StoreTable<&CapacityInputs::cameraCount>},
    {.field = Field::Fps,
     .name = "fps",
     .low = kMinFrameRate,
     .high = kMaxFrameRateLowRows,
     .fallback = kStartupInputs.frameRate,
     .presence = Presence::UnlessMeasured,
     .replacedByKbps = true,
     .help = "Frames per second: up to @LOW_ROWS_FPS@ for @LOW_ROWS@, else @HIGH_ROWS_FPS@",
     .form = {.label = "Calc.Frame Rate", .row = 6, .listHeight = 120},
     .load = &column_detail::LoadTable<&CapacityInputs::frameRate>,
     .store = &column_detail::StoreTable<&CapacityInputs::frameRate>},
    {.field = Field::Days,
     .name = "days",
     .low = 0,
     .high = site::kMaxGroupDays,
     .fallback = kStartupInputs.days,
     .presence = Presence::Always,
     .help = "Recording period in days",
     .heading = "Days",
     .form = {.label = "Calc.Days", .right = true, .row = 5},
     .list = {.heading = "Planner.Days", .place = 7},
     .load = &column_detail::LoadTable<&CapacityInputs::days>,
     .store = &column_detail::StoreTable<&CapacityInputs::days>},
    {.field = Field::Gop,
     .name = "gop",
     .low = kMinGop,
     .high = kMaxGop,
     .fallback = kStartupInputs.gop,
     .replacedByKbps = true,
     .help = "GOP factor",
     .helpNote = "with --plan: for a plan without gop",
     .form = {.label = "Calc.GOP", .row = 7, .listHeight = 120},
     .load = &column_detail::LoadTable<&CapacityInputs::gop>,
     .store = &column_detail::StoreTable<&CapacityInputs::gop>},
    {.field = Field::Name,
     .name = "name",
     .kind = ColumnKind::Label,
     .valueText = "TEXT",
     .help = "Label of the group, echoed",
     .heading = "Name",
     .form = {.label = "Planner.Name", .row = 0},
     .list = {.heading = "Planner.Name", .place = 0, .width = 70}},
    {.field = Field::Kbps,
     .name = "kbps",
     .low = 1,
     .high = site::kMaxMainKbps,
     .hasDefault = false,
     .unit = "kbit/s",
     .help = "Measured main stream of one camera; replaces the table figure",
     .heading = "Main kbit/s",
     .form = {.label = "Planner.Measured kbit/s", .right = true, .row = 0},
     .load = &column_detail::Load<&CameraGroup::kbps>,
     .store = &column_detail::Store<&CameraGroup::kbps>},
    {.field = Field::SubKbps,
     .name = "sub_kbps",
     .low = 0,
     .high = site::kMaxSubKbps,
     .unit = "kbit/s",
     .help = "Sub stream recorded per camera",
     .heading = "Sub kbit/s",
     .form = {.label = "Planner.Sub stream kbit/s", .right = true, .row = 1},
     .load = &column_detail::Load<&CameraGroup::subKbps>,
     .store = &column_detail::Store<&CameraGroup::subKbps>},
    {.field = Field::AudioKbps,
     .name = "audio_kbps",
     .low = 0,
     .high = site::kMaxAudioKbps,
     .unit = "kbit/s",
     .help = "Audio recorded per camera",
     .heading = "Audio kbit/s",
     .form = {.label = "Planner.Audio kbit/s", .right = true, .row = 2},
     .load = &column_detail::Load<&CameraGroup::audioKbps>,
     .store = &column_detail::Store<&CameraGroup::audioKbps>},
    {.field = Field::Hours,
     .name = "hours",
     .kind = ColumnKind::Hundredths,
     .low = 0,
     .high = site::kFullDayHundredths,
     .fallback = site::kFullDayHundredths,
     .unit = "h",
     .help = "Recorded hours a day, up to two decimals",
     .heading = "Hours a day",
     .dayBytesDivisor = 100,
     .form = {.label = "Planner.Hours a day", .right = true, .row = 3},
     .list = {.heading = "Planner.Hours a day", .place = 5},
     .load = &column_detail::Load<&CameraGroup::hours>,
     .store = &column_detail::Store<&CameraGroup::hours>},
    {.field = Field::EventPct,
     .name = "event_pct",
     .kind = ColumnKind::Hundredths,
     .low = 0,
     .high = site::kFullShareHundredths,
     .fallback = site::kFullShareHundredths,
     .unit = "%",
     .help = "Share of those hours recorded (motion/event), up to two decimals",
     .heading = "Event %",
     .dayBytesDivisor = 100 * 100,
     .form = {.label = "Planner.Event share %", .right = true, .row = 4},
     .list = {.heading = "Planner.Event %", .place = 6},
     .load = &column_detail::Load<&CameraGroup::eventPct>,
     .store = &column_detail::Store<&CameraGroup::eventPct>},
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
            (c.replacedByKbps && !c.table()) || (c.presence != Presence::Optional && !c.table()) ||
            (c.kind == ColumnKind::Hundredths) != (c.dayBytesDivisor != 0)) {
            return false;
        }
    }
    return true;
}
static_assert(Complete(),
              "every Field needs its one complete entry in kGroupColumns: its name and help, a "
              "default within its range, and a dayBytesDivisor exactly when kept in hundredths");

// Each column has its own place in the planner's form.
constexpr bool FormPlacesDiffer() {
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        const FormRow& a = kGroupColumns[f].form;
        if (a.label.empty() || a.row < 0 || a.listHeight < 0) {
            return false;
        }
        for (std::size_t g = 0; g < f; ++g) {
            const FormRow& b = kGroupColumns[g].form;
            if (a.right == b.right && a.row == b.row) {
                return false;
            }
        }
    }
    return true;
}
static_assert(FormPlacesDiffer(),
              "every column needs a form label and a place of its own in the planner's form");

// A day's bytes are total kbit/s x 125 x 3600 x every factor kept in hundredths, each over
// its divisor (hours / 100 x share / 10,000 = x 9 / 20): whole in 1/site::kByteParts byte
// only while 125 x 3600 x kByteParts is a multiple of all the divisors together.
constexpr bool DayBytesStayWhole() {
    std::int64_t divisors = 1;
    for (const GroupColumn& c : kGroupColumns) {
        divisors *= c.dayBytesDivisor > 1 ? c.dayBytesDivisor : 1;
    }
    return site::kBytesPerKbit * site::kSecondsPerHour * site::kByteParts % divisors == 0;
}
static_assert(DayBytesStayWhole(),
              "a further factor kept in hundredths leaves a day's bytes no longer whole in "
              "1/site::kByteParts byte: make kByteParts finer (and core's DayParts with it) "
              "before the column multiplies a day's bytes");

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
