/*
 * Maps a group onto core's inputs and lets core do the arithmetic; a measured bitrate takes
 * precedence over the table's figure.
 */
#include "planning/group/group_figures.h"

namespace ovalith::planning {

GroupFigures FiguresOf(const CameraGroup& group) {
    site::GroupInputs in;
    in.mainKbps = group.measured ? group.kbps : site::TableMainKbps(group.table);
    in.subKbps = group.subKbps;
    in.audioKbps = group.audioKbps;
    in.cameras = group.table.cameraCount;
    in.days = group.table.days;
    // Nothing is lost in narrowing while both values keep to their columns' ranges.
    in.hoursHundredths = static_cast<std::int32_t>(group.hours);
    in.eventHundredths = static_cast<std::int32_t>(group.eventPct);
    return site::ComputeGroup(in);
}

}  // namespace ovalith::planning
