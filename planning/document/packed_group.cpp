#include "planning/document/packed_group.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "core/limits.h"
#include "planning/group/group_columns.h"

namespace ovalith::planning {

namespace {

template <typename Narrow>
constexpr bool Holds(std::int64_t high) {
    return high <= std::numeric_limits<Narrow>::max();
}

// Every value the plan's columns take fits its packed field.
static_assert(Holds<std::uint8_t>(kResolutionRows - 1) && Holds<std::uint8_t>(kQualityColumns - 1));
static_assert(Holds<std::uint8_t>(kMaxFrameRateLowRows) && Holds<std::uint8_t>(kMaxGop));
static_assert(Holds<std::int32_t>(site::kMaxGroupCameras) &&
              Holds<std::int32_t>(site::kMaxGroupDays));
static_assert(Holds<std::int32_t>(site::kMaxMainKbps) && Holds<std::int32_t>(site::kMaxSubKbps));
static_assert(Holds<std::int16_t>(site::kMaxAudioKbps) &&
              Holds<std::int16_t>(site::kFullDayHundredths));
static_assert(Holds<std::int16_t>(site::kFullShareHundredths));
static_assert(sizeof(PackedGroup) <= 64, "a packed group is meant to take 64 bytes");

}  // namespace

CameraGroup PackedGroup::Inputs() const {
    CameraGroup group;
    group.table.encodeMode = static_cast<EncodeMode>(m_codec);
    group.table.videoStandard = static_cast<VideoStandard>(m_standard);
    group.table.resolution = m_resolution;
    group.table.quality = m_quality;
    group.table.cameraCount = m_cameras;
    group.table.frameRate = m_fps;
    group.table.days = m_days;
    group.table.gop = m_gop;
    group.measured = m_measured;
    group.kbps = m_kbps;
    group.subKbps = m_subKbps;
    group.audioKbps = m_audioKbps;
    group.hours = m_hours;
    group.eventPct = m_eventPct;
    group.name = m_name;
    return group;
}

PackedGroup::PackedGroup(const CameraGroup& inputs)
    : m_cameras(inputs.table.cameraCount),
      m_days(inputs.table.days),
      m_kbps(static_cast<std::int32_t>(inputs.kbps)),
      m_subKbps(static_cast<std::int32_t>(inputs.subKbps)),
      m_audioKbps(static_cast<std::int16_t>(inputs.audioKbps)),
      m_hours(static_cast<std::int16_t>(inputs.hours)),
      m_eventPct(static_cast<std::int16_t>(inputs.eventPct)),
      m_codec(static_cast<std::uint8_t>(inputs.table.encodeMode)),
      m_standard(static_cast<std::uint8_t>(inputs.table.videoStandard)),
      m_resolution(static_cast<std::uint8_t>(inputs.table.resolution)),
      m_quality(static_cast<std::uint8_t>(inputs.table.quality)),
      m_fps(static_cast<std::uint8_t>(inputs.table.frameRate)),
      m_gop(static_cast<std::uint8_t>(inputs.table.gop)),
      m_measured(inputs.measured) {}

std::optional<Field> PackedGroup::Unfit(const CameraGroup& inputs) {
    // Whatever did not fit reads back different. A plan's every row passes here, so the
    // whole group is compared first, and the column table walked only to name a field.
    CameraGroup back = PackedGroup(inputs).Inputs();
    back.name = inputs.name;
    if (back == inputs) {
        return std::nullopt;
    }
    for (const GroupColumn& column : kGroupColumns) {
        if (column.load != nullptr && column.load(back) != column.load(inputs)) {
            return column.field;
        }
    }
    return std::nullopt;
}

std::optional<PackedGroup> PackedGroup::Pack(std::string name, const CameraGroup& inputs) {
    if (Unfit(inputs)) {
        return std::nullopt;
    }
    PackedGroup packed(inputs);
    packed.m_name = std::move(name);
    return packed;
}

}  // namespace ovalith::planning
