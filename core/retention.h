#pragma once
// How many days each camera group really holds on a disk array, the way recorders delete:
// footage past its age is deleted, and when the array is full the recorder overwrites the
// oldest footage of all cameras (sparing protected minimums), stops recording, or keeps each
// camera within its own quota. Also the array's fill over time from empty.
//
// Every figure is exact: bytes in twentieths of a byte (kByteParts) as in core/site_plan.h,
// percents in hundredths, days as exact fractions until they are printed, rounded down to
// hundredths of a day and to whole seconds. A figure that cannot be given exactly is
// reported as not valid, never wrapped.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/domain_limits.h"
#include "core/site_plan.h"
#include "core/wide_int.h"

namespace ovalith::site {

/// How a group records.
enum class RecordMode {
    Events,     ///< only the event share of the hours is recorded, all kept `days`
    Continuous  ///< all hours recorded; the event share is kept `eventDays` if longer
};

/// What the recorder does once the array is full.
enum class WhenFull {
    Overwrite,  ///< the oldest footage of all cameras goes first, sparing minimums
    Stop,       ///< recording stops; only age deletion frees space
    Quota       ///< every camera keeps within its own room, deleting its own oldest footage
};

/// Longest file a recorder writes, minutes (the slack kept per camera is one such file).
inline constexpr std::int64_t kMaxFileMinutes = 1'440;
/// Most groups of one site.
inline constexpr std::size_t kMaxRetentionGroups = std::size_t{1} << 30;
/// Largest usable array, kept-free reserve or camera quota, bytes: the largest array.
inline constexpr WideInt kMaxRetentionBytes = WideInt{kMaxDisks} * kMaxDiskBytes;

/// One camera group's recording and ages kept.
struct RetentionGroup {
    std::int64_t perCameraKbps = 0;  ///< main + sub + audio of one camera, kbit/s:
                                     ///< 0..kMaxMainKbps + kMaxSubKbps + kMaxAudioKbps
    std::int64_t cameras = 1;        ///< 1..kMaxGroupCameras
    std::int32_t hoursHundredths = kFullDayHundredths;    ///< recorded per day, 1/100 hour
    std::int32_t eventHundredths = kFullShareHundredths;  ///< event share, 1/100 %
    RecordMode mode = RecordMode::Events;                 ///< what is recorded
    std::int64_t days = 0;                                ///< age kept, days: 0..kMaxGroupDays
    std::int64_t eventDays = 0;         ///< age the event footage is kept when longer than `days`,
                                        ///< 0..kMaxGroupDays; Continuous only (0 for Events)
    std::int64_t minDays = 0;           ///< protected minimum, days: 0..days
    std::optional<WideInt> quotaBytes;  ///< room of one camera under Quota, bytes:
                                        ///< 0..kMaxRetentionBytes; ignored otherwise
};

/// One camera's footage per day and the whole group's target; all zero unless `valid`.
struct GroupFootage {
    bool valid = false;              ///< false when an input is out of its range
    WideInt continuousParts = 0;     ///< c: one camera's non-event footage a day (0 for Events)
    WideInt eventParts = 0;          ///< e: one camera's event footage a day
    std::int64_t keptDays = 0;       ///< k1: age the continuous footage (or all for Events) is kept
    std::int64_t eventKeptDays = 0;  ///< k2: age the event footage is kept, at least k1
    WideInt targetParts = 0;  ///< cameras x (c x k1 + e x k2): the group's storage, below 2^107
};

/// The footage of `group`, with the same bytes as ComputeGroup's day for the same rate,
/// hours and share.
GroupFootage FootageOf(const RetentionGroup& group);

/// The array the footage is kept on.
struct RetentionArray {
    WideInt usableBytes = 0;              ///< usable bytes: 0..kMaxRetentionBytes
    std::int32_t overheadHundredths = 0;  ///< file-system overhead: 0..kMaxAllowanceHundredths
    std::int32_t reserveHundredths = 0;   ///< kept free, share: 0..kMaxReserveHundredths
    WideInt reserveBytes = 0;             ///< kept free at least, bytes: 0..kMaxRetentionBytes
    std::int64_t fileMinutes = 0;         ///< minutes of one file: 0..kMaxFileMinutes
    WhenFull policy = WhenFull::Overwrite;
};

/// An age or a day, rounded down two ways.
struct DayFigure {
    WideInt hundredths = 0;  ///< hundredths of a day, rounded down
    WideInt seconds = 0;     ///< whole seconds, rounded down
    friend bool operator==(const DayFigure&, const DayFigure&) = default;
};

/// What one group holds.
struct GroupRetention {
    DayFigure daysHeld;       ///< age of the continuous footage (all footage for Events)
    DayFigure eventDaysHeld;  ///< age of the event footage
    bool isShort = false;     ///< either is below its target (k1, k2)
    bool noRoom = false;      ///< its room was not above 0 (F, or its own under Quota)
};

/// One point where the fill line bends.
struct FillPoint {
    WideInt dayHundredths = 0;  ///< hundredths of a day, rounded down
    WideInt bytes = 0;          ///< used bytes, rounded down
    friend bool operator==(const FillPoint&, const FillPoint&) = default;
};

/// Why retention could not be given.
enum class RetentionStatus {
    Ok,
    GroupOutOfRange,  ///< a group's input is out of its range (see `badGroup`)
    ArrayOutOfRange,  ///< an array input is out of its range
    QuotasTooLarge,   ///< the quotas add up to more than usable - reserve
    SiteTooLarge      ///< more than kMaxRetentionGroups groups, or sums past what is
                      ///< computed exactly (see the .cpp)
};

/// Retention of a whole site; the figures are meaningful only when status is Ok.
struct SiteRetention {
    RetentionStatus status = RetentionStatus::Ok;
    std::size_t badGroup = 0;            ///< index of the first group out of range
    WideInt footageBytes = 0;            ///< F in whole bytes, rounded down (negative when short)
    bool noFootageRoom = false;          ///< F is not above 0: every group holds 0 days
    bool minimumsDropped = false;        ///< even the protected minimums did not fit (some camera
                                         ///< under Quota): found again with no minimum
    std::optional<DayFigure> cutoff;     ///< T under Overwrite; absent when every target is
                                         ///< kept, and under Stop and Quota
    std::optional<DayFigure> fullOn;     ///< first day used(d) = F; absent when never, and
                                         ///< under Quota when the fill passes F
    std::optional<DayFigure> stopsOn;    ///< Stop only: the day recording stops (= fullOn)
    std::vector<GroupRetention> groups;  ///< one per group, in order
    std::int64_t groupsShort = 0;        ///< groups with isShort
    /// Where used(d) bends, from {0, 0} to the day it is full or steady. Under Quota with
    /// sums too large for exact bends, `fillValid` is false and the points are left out.
    std::vector<FillPoint> fill;
    bool fillValid = true;
    /// Quota only: the fill ends above F, since cameras whose own open file is larger than
    /// their share hold nothing and leave the others' rooms more than F together. The day
    /// the fill passes F is not given (fullOn is absent).
    bool fillPassesFootage = false;
};

/// Retention of `groups` on `array`. O(groups log groups) time, memory linear in groups.
SiteRetention ComputeRetention(std::span<const RetentionGroup> groups, const RetentionArray& array);

}  // namespace ovalith::site
