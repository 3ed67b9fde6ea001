#pragma once
// The figures of one camera group and the sums over a plan, as every output prints them.
// The arithmetic is core's (core/site_plan.h); this reads a group's inputs into it.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/site_plan.h"
#include "core/site_sizing.h"
#include "planning/group/group_fields.h"

namespace ovalith::planning {

/// Figures of one group: per camera and total kbit/s, exact bytes of a day and of the whole
/// period (in 1/site::kByteParts byte), and storage_gb rounded down.
using GroupFigures = site::GroupFigures;

/// The names of a group's figures: the columns ovalith-calc appends to a plan's columns,
/// and the same figures' keys in JSON and in the report.
inline constexpr std::string_view kPerCameraKbpsColumn = "per_camera_kbps";
/// Total bandwidth of the group, kbit/s; also a key of the total.
inline constexpr std::string_view kTotalKbpsColumn = "total_kbps";
/// Storage of the group in whole GB; also a key of the total.
inline constexpr std::string_view kStorageGbColumn = "storage_gb";
/// The figure column --disk-gb adds after them: the days that fit on the disk.
inline constexpr std::string_view kDiskDaysColumn = "disk_days";
/// The JSON key that repeats the disk size --disk-gb gave.
inline constexpr std::string_view kDiskGbKey = "disk_gb";
/// Figure columns ovalith-calc appends to a plan's columns, in their order.
inline constexpr std::array<std::string_view, 3> kFigureColumns = {
    kPerCameraKbpsColumn, kTotalKbpsColumn, kStorageGbColumn};

/// The figures of `group`; for a plain group they are the dialog's own.
GroupFigures FiguresOf(const CameraGroup& group);

/// Sums over the groups of a plan.
struct PlanTotals {
    site::SiteTotals exact;   ///< exact sums of bandwidth and bytes
    WideInt storageGb = 0;    ///< summed storage_gb, each rounded down first (the total row)
    std::int64_t groups = 0;  ///< number of groups
    // At most kMaxGroupCameras a group: no number of groups that fits in memory reaches the
    // 64-bit limit.
    std::int64_t cameras = 0;  ///< cameras of all groups

    /// Adds one group of `groupCameras` cameras.
    void Add(const GroupFigures& figures, std::int64_t groupCameras) {
        site::AddGroup(exact, figures);
        storageGb += figures.storageGB;
        ++groups;
        cameras += groupCameras;
    }
    /// Takes back one group added before; false when the sums overflowed once and must be
    /// made again from the groups.
    bool Remove(const GroupFigures& figures, std::int64_t groupCameras) {
        if (!site::RemoveGroup(exact, figures)) {
            return false;
        }
        storageGb -= figures.storageGB;
        --groups;
        cameras -= groupCameras;
        return true;
    }
};

}  // namespace ovalith::planning
