#pragma once
// The fields of one camera group, shared by the command-line options (--codec ...)
// and the plan columns (codec ...): the eight table fields read into CapacityInputs,
// then the label, the measured and extra bitrates and the recording schedule. What each
// field accepts is its entry in group_columns.h.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/capacity.h"
#include "core/site_plan.h"

namespace ovalith::planning {

/// The group fields, in option and column order: the table fields first.
enum class Field : std::size_t {
    Codec,
    Standard,
    Resolution,
    Quality,
    Cameras,
    Fps,
    Days,
    Gop,
    Name,
    Kbps,
    SubKbps,
    AudioKbps,
    Hours,
    EventPct
};

/// Number of group fields (EventPct stays the last).
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::EventPct) + 1;
/// Number of table fields (codec ... gop), which ReadFields reads into CapacityInputs.
inline constexpr std::size_t kTableFieldCount = static_cast<std::size_t>(Field::Gop) + 1;

/// One text per field, indexed by Field.
using FieldTexts = std::array<std::string_view, kFieldCount>;

/// Texts used for fields that are not given: the dialog's start-up inputs for the table
/// fields, and no label, no measured bitrate, no extra streams, all day recorded.
const FieldTexts& FieldDefaults();

/// A refused field and why.
struct FieldError {
    Field field;          ///< the refused field
    std::string problem;  ///< what was wrong and what is allowed
};

/// Reads the table fields into `inputs`; on the first refused field returns its error and
/// leaves `inputs` partly filled. The frame rate is checked against the limit of the resolution.
std::optional<FieldError> ReadFields(const FieldTexts& texts, CapacityInputs& inputs);

/// Everything known of one camera group.
struct CameraGroup {
    CapacityInputs table;        ///< the table fields (the start-up values when unused)
    bool measured = false;       ///< true when `kbps` replaces the table figure
    std::int64_t kbps = 0;       ///< measured main stream of one camera, kbit/s
    std::int64_t subKbps = 0;    ///< sub stream of one camera, kbit/s
    std::int64_t audioKbps = 0;  ///< audio of one camera, kbit/s
    std::int64_t hours = site::kFullDayHundredths;       ///< recorded hours a day, hundredths
    std::int64_t eventPct = site::kFullShareHundredths;  ///< share recorded, 1/100 %
    std::string_view name;                               ///< label, as given

    friend bool operator==(const CameraGroup&, const CameraGroup&) = default;
};

/// Reads every field of a group. With a measured bitrate (`kbps` not empty) the table fields
/// may be empty and are then left at their start-up values; given ones are still checked.
/// An empty new field takes its default; `decimalComma` lets hours and event_pct use ','
/// as the decimal point. On the first refused field returns its error.
std::optional<FieldError> ReadGroup(const FieldTexts& texts, CameraGroup& group,
                                    bool decimalComma = false);

/// Option name of a field: "--" plus its column name with '_' as '-'.
std::string OptionName(Field field);

}  // namespace ovalith::planning
