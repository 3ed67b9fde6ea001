#pragma once
// Sizing a whole site from the exact sums of its camera groups (core/site_plan.h): the
// bytes to provide after file-system overhead and kept-free reserve, the smallest disk
// array that holds them, the recorders that take the ingest and the disks, and the load on
// the network. Percents are in hundredths (1234 = 12.34 %), bytes exact. A figure that
// cannot be given exactly is reported as not valid (or not present), never wrapped.

#include <array>
#include <cstdint>
#include <optional>

#include "core/domain_limits.h"
#include "core/raid_levels.h"
#include "core/site_plan.h"
#include "core/wide_int.h"

namespace ovalith::site {

/// Exact sums over a site's groups.
struct SiteTotals {
    bool valid = true;         ///< false once an invalid group was added or a sum overflowed
    WideInt totalKbps = 0;     ///< bandwidth of all cameras, kbit/s
    WideInt dayParts = 0;      ///< bytes of one recorded day, in 1/kByteParts byte
    WideInt storageParts = 0;  ///< bytes of every group's retention, in 1/kByteParts byte
};

/// Adds one group's figures to the sums; an invalid group or a sum past kWideIntMax makes
/// the totals invalid.
void AddGroup(SiteTotals& totals, const GroupFigures& group);

/// Takes back one valid group added before; false, leaving the totals unchanged, when they
/// are no longer valid (their sums are gone, so the caller sums the groups again).
bool RemoveGroup(SiteTotals& totals, const GroupFigures& group);

/// Bytes to provide: ceil(storage x (1 + overhead) / (1 - reserve)). None when an input is
/// out of range (storage below 0, overhead 0..kMaxAllowanceHundredths, reserve
/// 0..kMaxReserveHundredths) or the result passes kWideIntMax.
std::optional<WideInt> NeededBytes(WideInt storageParts, std::int32_t overheadHundredths,
                                   std::int32_t reserveHundredths);

/// A disk array's make-up, apart from its disk count.
struct ArrayInputs {
    RaidLevel level = RaidLevel{5};                ///< a level of kRaidLevels
    std::int64_t diskBytes = 0;                    ///< one disk, bytes: 1..kMaxDiskBytes
    std::int64_t hotSpares = 0;                    ///< spare disks, a count: 0..kMaxDisks
    std::int64_t raidGroups = kDefaultRaidGroups;  ///< groups of a grouped level: 1..kMaxRaidGroups
};

/// One array of a given disk count; all zero unless `valid`.
struct ArrayFigures {
    bool valid = false;          ///< false: inputs out of range, or the count breaks a rule
    std::int64_t disks = 0;      ///< disks in all, hot spares included, a count
    std::int64_t dataDisks = 0;  ///< disks whose space holds recordings, a count
    WideInt usableBytes = 0;     ///< dataDisks x diskBytes, bytes
};

/// The array of `disks` disks. Its rules are its level's row of kRaidLevels: after the
/// spares, `raidGroups` equal groups for a grouped level (else one), each of at least the
/// level's minDisks, an even count when mirrored.
ArrayFigures ArrayOf(const ArrayInputs& inputs, std::int64_t disks);

/// The array with the fewest disks that follows the rules and holds `neededBytes`
/// (at least the level's smallest array, also for 0 bytes). Not valid when the inputs are
/// out of range or it would take more than kMaxDisks disks.
ArrayFigures SmallestArray(const ArrayInputs& inputs, WideInt neededBytes);

/// How full the needed bytes make an array: needed / usable, in hundredths of a percent,
/// rounded up so that the share is never understated. None when usable is not above 0,
/// needed is below 0, or the share passes kWideIntMax.
std::optional<WideInt> FillHundredths(WideInt neededBytes, WideInt usableBytes);

/// Days of recording an array holds; all zero unless `valid`.
struct DaysFigures {
    bool valid = false;       ///< false for inputs out of range
    bool neverFills = false;  ///< a day records nothing (0 bytes): no day count applies
    WideInt days = 0;         ///< whole days, rounded down; 0 when neverFills
};

/// Days the array holds: floor(usable x (1 - reserve) / (day x (1 + overhead))), with the
/// same allowances as NeededBytes. Inputs: usable 0..kMaxDisks x kMaxDiskBytes bytes, day
/// at least 0 in 1/kByteParts byte, overhead and reserve as for NeededBytes.
DaysFigures DaysHeld(WideInt usableBytes, WideInt dayParts, std::int32_t overheadHundredths,
                     std::int32_t reserveHundredths);

/// What one recorder takes; a limit of 0 is a limit not given.
struct RecorderInputs {
    std::int64_t inboundMbps = 0;         ///< inbound limit of one recorder, Mbit/s
    std::int64_t bays = 0;                ///< disks one recorder holds, a count
    std::int32_t headroomHundredths = 0;  ///< ingest headroom, 1/100 %: 0..kMaxAllowanceHundredths
};

/// Recorders a site needs; all zero unless `valid`.
struct RecorderFigures {
    bool valid = false;          ///< false for a negative input or a count past int64
    std::int64_t forIngest = 0;  ///< ceil(ingest x (1 + headroom) / inbound limit); 0 if no limit
    std::int64_t forDisks = 0;   ///< ceil(disks / bays); 0 if no bay count
    std::int64_t recorders = 0;  ///< the larger of the two, a count
};

/// Recorders for `totalKbps` of ingest and `disks` disks.
RecorderFigures CountRecorders(const RecorderInputs& inputs, WideInt totalKbps, std::int64_t disks);

/// One network link and its allowances.
struct NetworkInputs {
    std::int64_t linkMbps = 0;            ///< capacity of one link, Mbit/s: at least 1
    std::int32_t overheadHundredths = 0;  ///< protocol overhead, 1/100 %
    std::int32_t limitHundredths = kDefaultLinkLimitHundredths;  ///< flag above, 1/100 %
};

/// Network load of a site; all zero unless `valid`.
struct NetworkFigures {
    bool valid = false;              ///< false for inputs out of range
    WideInt loadHundredthsMbps = 0;  ///< total x (1 + overhead) / 1000, 1/100 Mbit/s, rounded up
    WideInt shareHundredths = 0;     ///< load / link, 1/100 %, rounded up
    bool aboveLimit = false;         ///< the exact load is above limit x link
};

/// Load of `totalKbps` on one link.
NetworkFigures NetworkLoad(const NetworkInputs& inputs, WideInt totalKbps);

/// Every site option at once; an absent part is not sized.
struct SiteInputs {
    std::int32_t overheadHundredths = 0;      ///< file-system overhead, 1/100 %
    std::int32_t reserveHundredths = 0;       ///< free space kept, 1/100 %
    std::optional<ArrayInputs> array;         ///< the disk array to size
    std::optional<RecorderInputs> recorders;  ///< the recorders to count
    std::optional<NetworkInputs> network;     ///< the link to load
};

/// Every site figure; a part not asked for stays at its defaults (not valid).
struct SiteFigures {
    std::optional<WideInt> neededBytes;     ///< bytes to provide, see NeededBytes
    ArrayFigures array;                     ///< smallest array for neededBytes
    std::optional<WideInt> fillHundredths;  ///< neededBytes / usable, 1/100 %, rounded up
    DaysFigures days;                       ///< days the array holds
    RecorderFigures recorders;              ///< recorders for the ingest and the array's disks
    NetworkFigures network;                 ///< load on one link
};

/// All site figures from the group sums, each part by the function named in its field;
/// the days held use the same overhead and reserve as the bytes to provide. Totals that
/// are not valid give no figures at all.
SiteFigures SizeSite(const SiteTotals& totals, const SiteInputs& inputs);

}  // namespace ovalith::site
