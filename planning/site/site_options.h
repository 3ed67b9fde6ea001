#pragma once
// The site-sizing options of ovalith-calc: storage allowances, the disk array, the
// recorders and the network. Each is read from its option text and checked on its own
// and against the others before anything is computed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ovalith::planning {

/// The site options, in help order.
enum class SiteOption : std::size_t {
    Overhead,
    Reserve,
    Raid,
    DiskTb,
    HotSpares,
    RaidGroups,
    RecorderMbps,
    RecorderBays,
    Headroom,
    LinkMbps,
    ProtocolOverhead,
    LinkLimit
};

/// Number of site options (LinkLimit stays the last).
inline constexpr std::size_t kSiteOptionCount = static_cast<std::size_t>(SiteOption::LinkLimit) + 1;

/// What one site option accepts: a number with `decimals` places from `low` to `high` (in
/// units of 10^-decimals), its default when not given, and its help.
struct SiteOptionSpec {
    SiteOption option;                     ///< the option it describes (its place in the table)
    std::string_view name;                 ///< option name without "--"
    std::string_view valueText;            ///< value column of the help
    std::string_view unit;                 ///< unit as the outputs print it
    int decimals;                          ///< digits allowed after the point
    std::int64_t low;                      ///< smallest value, in 10^-decimals
    std::int64_t high;                     ///< largest value, in 10^-decimals
    std::optional<std::int64_t> fallback;  ///< value when not given, if it has one
    std::string_view help;                 ///< the help text
    std::string_view label;                ///< what the outputs call the assumption
};

/// Every site option, indexed by SiteOption.
extern const std::array<SiteOptionSpec, kSiteOptionCount> kSiteOptionSpecs;

/// Spec of one site option.
inline const SiteOptionSpec& SpecOf(SiteOption option) {
    return kSiteOptionSpecs[static_cast<std::size_t>(option)];
}

/// The site options as read: each value in units of 10^-decimals of its spec, absent when
/// neither given nor defaulted.
struct SiteOptions {
    std::array<std::optional<std::int64_t>, kSiteOptionCount> value{};  ///< by SiteOption
    std::array<bool, kSiteOptionCount> given{};                         ///< by SiteOption

    /// The value of `option` (given or its default); absent when it has neither.
    std::optional<std::int64_t> operator[](SiteOption option) const {
        return value[static_cast<std::size_t>(option)];
    }
    /// True when `option` was given.
    bool Given(SiteOption option) const { return given[static_cast<std::size_t>(option)]; }
};

/// The RAID levels as a list for people: "0, 1, 5, 6, 10, 50 or 60".
std::string RaidLevelsText();
/// The RAID levels whose arrays are split into groups, as a list for people: "50 or 60".
std::string GroupedRaidLevelsText();
/// True when a RAID level `level` is given and its arrays are split into groups.
bool IsGroupedRaidLevel(std::optional<std::int64_t> level);

/// The --help text of a site option: its help with the list of RAID levels in place of
/// @LEVELS@, the grouped ones in place of @GROUPED@, its range ("0..1000") in place of @RANGE@ and
/// its default in place of @DEFAULT@.
std::string SiteOptionHelp(const SiteOptionSpec& spec);

/// The name of an option in the outputs' site rows and JSON, after "assumptions.":
/// '-' as '_', and "_pct" after a percentage ("overhead_pct", "disk_tb").
std::string SiteOptionKey(const SiteOptionSpec& spec);

/// Reads one option's value from `text`; the problem does not name the option
/// ("\"7\" is not allowed; use 0, 1, 5, 6, 10, 50 or 60"). With `decimalComma` a ',' may
/// stand for the point.
std::string ParseSiteOption(SiteOption option, std::string_view text, bool decimalComma,
                            std::int64_t& value);

/// Checks the options against one another (an array needs a disk size and a level, ...);
/// returns the first problem, or an empty text. The options are named as the command line
/// names them ("--raid"), or with `rowNames` as site rows do ("assumptions.raid");
/// `culprit`, when not null, receives the option the problem is about.
std::string CheckSiteOptions(const SiteOptions& options, SiteOption* culprit = nullptr,
                             bool rowNames = false);

/// `base` with every option `over` gives replacing its value.
SiteOptions MergeSiteOptions(const SiteOptions& base, const SiteOptions& over);

/// True when any option is given.
bool AnySiteOption(const SiteOptions& options);

/// Reads the site options from their texts (absent: not given) without checking them against
/// one another; returns the first problem, naming the option and what is allowed.
std::string ReadSiteOptionValues(
    const std::array<std::optional<std::string>, kSiteOptionCount>& texts, SiteOptions& options);

/// ReadSiteOptionValues, then CheckSiteOptions.
std::string ReadSiteOptions(const std::array<std::optional<std::string>, kSiteOptionCount>& texts,
                            SiteOptions& options);

}  // namespace ovalith::planning
