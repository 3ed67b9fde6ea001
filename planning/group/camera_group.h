#pragma once
// One camera group's values, named by its fields: the eight table fields the dialog also
// has (kept as CapacityInputs), then the label, the measured and extra bitrates and the
// recording schedule. What each field accepts is its entry in group_columns.h; how a
// group is read from texts is group_fields.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/capacity.h"
#include "core/domain_limits.h"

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

}  // namespace ovalith::planning
