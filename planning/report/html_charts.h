#pragma once
// The two charts of the HTML report, as inline SVG: storage per group as bars, and the
// days an array of the chosen level holds against its disk count. What the bars need is
// kept while the groups stream through, in memory that does not grow with their number.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/wide_int.h"
#include "planning/site/site_figures.h"
#include "planning/text/report_texts.h"

namespace ovalith::planning {

/// One group's bar: its number in the group table (from 1), its name and its storage_gb.
struct StorageBar {
    std::int64_t number = 0;  ///< the table's "#"
    std::string name;         ///< the whole name, possibly empty
    WideInt gb = 0;           ///< storage_gb, exact
};

/// The largest groups by storage and the sum of all the others.
class LargestGroups {
public:
    /// Bars drawn at most, the "other groups" bar aside.
    static constexpr std::size_t kDefaultBars = 24;

    /// Keeps up to `bars` groups.
    explicit LargestGroups(std::size_t bars = kDefaultBars) : m_bars(bars) {}
    /// Counts one group in: kept when among the largest, else summed with the others.
    void Add(std::int64_t number, std::string_view name, WideInt gb);
    /// The kept groups, largest first (equal storage: in table order).
    std::vector<StorageBar> Largest() const;
    /// Groups not kept.
    std::int64_t otherGroups() const { return m_otherGroups; }
    /// Summed storage_gb of the groups not kept.
    WideInt otherGb() const { return m_otherGb; }

private:
    std::size_t m_bars;
    std::vector<StorageBar> m_heap;  // smallest of the kept at the front
    std::int64_t m_otherGroups = 0;
    WideInt m_otherGb = 0;
};

/// Horizontal bars of storage_gb, largest first, each labelled with its table number and
/// its name cut to fit (the whole name in its SVG title); the other groups as one last bar.
std::string StorageBarsSvg(const LargestGroups& groups, const ReportTexts& texts);

/// Columns of days held against disk count over a value axis of a few round ticks, the
/// chosen count marked; empty when there is nothing to draw.
std::string RetentionSvg(const SiteSizing& site, const ReportTexts& texts);

/// The tick step of a value axis from 0 to at least `most` (> 0): 1, 2 or 5 times a power
/// of ten, giving at most 5 steps.
std::int64_t RoundTickStep(std::int64_t most);

}  // namespace ovalith::planning
