#pragma once
// A camera group as a plan document keeps it: its label and its inputs in 64 bytes, half
// of the plain form. Every value a plan row or a form may give a group fits; a group with
// a value outside those is not packed, so nothing is narrowed silently. Opening a large
// plan touches half the memory (on some machines first touching a page costs more than
// reading the row that fills it).

#include <cstdint>
#include <optional>
#include <string>

#include "planning/group/group_fields.h"

namespace ovalith::planning {

class PackedGroup {
public:
    /// `inputs` with the label `name`; none when one of its values does not fit (any group
    /// ReadGroup gives fits). `inputs.name` is not used.
    static std::optional<PackedGroup> Pack(std::string name, const CameraGroup& inputs);
    /// The first field of `inputs` whose value does not fit; none when all fit.
    static std::optional<Field> Unfit(const CameraGroup& inputs);

    /// Its label.
    const std::string& name() const { return m_name; }
    /// Its inputs, with `name` pointing at the label held here.
    CameraGroup Inputs() const;

private:
    PackedGroup() = default;
    explicit PackedGroup(const CameraGroup& inputs);

    std::string m_name;
    std::int32_t m_cameras = 0;
    std::int32_t m_days = 0;
    std::int32_t m_kbps = 0;
    std::int32_t m_subKbps = 0;
    std::int16_t m_audioKbps = 0;
    std::int16_t m_hours = 0;
    std::int16_t m_eventPct = 0;
    std::uint8_t m_codec = 0;
    std::uint8_t m_standard = 0;
    std::uint8_t m_resolution = 0;
    std::uint8_t m_quality = 0;
    std::uint8_t m_fps = 0;
    std::uint8_t m_gop = 0;
    bool m_measured = false;
};

}  // namespace ovalith::planning
