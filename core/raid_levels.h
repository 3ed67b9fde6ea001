#pragma once
// The RAID levels a disk array may have, each with its shape: the disks one group needs at
// the least and how a group keeps its data safe (parity disks, or half its disks holding
// copies). The array arithmetic, the site options, their help and messages all read this
// table; a level is added here and nowhere else.

#include <array>
#include <cstdint>

namespace ovalith::site {

/// A RAID level; its value is the level's usual number ("RAID 6" is RaidLevel{6}). The
/// levels there are, are the rows of kRaidLevels.
enum class RaidLevel : std::int32_t {};

/// How one RAID level lays out its disks.
struct RaidShape {
    RaidLevel level{};             ///< the level's number
    std::int64_t minDisks = 1;     ///< disks of one group at the least, after hot spares
    std::int64_t parityDisks = 0;  ///< disks' worth of parity in each group
    bool mirrored = false;         ///< half the disks of a group hold copies: an even count
    bool grouped = false;          ///< the array is split into equal RAID groups
};

/// Every RAID level, in order of its number.
inline constexpr std::array<RaidShape, 7> kRaidLevels = {{
    {.level = RaidLevel{0}, .minDisks = 1},
    {.level = RaidLevel{1}, .minDisks = 2, .mirrored = true},
    {.level = RaidLevel{5}, .minDisks = 3, .parityDisks = 1},
    {.level = RaidLevel{6}, .minDisks = 4, .parityDisks = 2},
    {.level = RaidLevel{10}, .minDisks = 4, .mirrored = true},
    {.level = RaidLevel{50}, .minDisks = 3, .parityDisks = 1, .grouped = true},
    {.level = RaidLevel{60}, .minDisks = 4, .parityDisks = 2, .grouped = true},
}};

/// The shape of the level numbered `number`, or null when no level has that number.
constexpr const RaidShape* RaidShapeOf(std::int64_t number) {
    for (const RaidShape& shape : kRaidLevels) {
        if (static_cast<std::int64_t>(shape.level) == number) {
            return &shape;
        }
    }
    return nullptr;
}

namespace raid_detail {

// Each row must leave at least one disk of data in a group of its smallest size, and a
// mirrored group's smallest size must be even; numbers rise so that lists read in order.
constexpr bool WellFormed() {
    for (std::size_t i = 0; i < kRaidLevels.size(); ++i) {
        const RaidShape& s = kRaidLevels[i];
        const bool data = s.mirrored ? s.parityDisks == 0 && s.minDisks >= 2 && s.minDisks % 2 == 0
                                     : s.minDisks > s.parityDisks && s.parityDisks >= 0;
        const bool rising = i == 0 || kRaidLevels[i - 1].level < s.level;
        if (!data || !rising || static_cast<std::int32_t>(s.level) < 0) {
            return false;
        }
    }
    return true;
}

}  // namespace raid_detail

static_assert(raid_detail::WellFormed(),
              "a RAID level needs data disks in its smallest group (mirrored: an even count "
              "of at least 2, no parity) and the levels must rise");

}  // namespace ovalith::site
