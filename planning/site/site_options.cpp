/*
 * Defines the site options in one table and reads, checks, merges and names them from it.
 * ReadSiteOptions first fills SiteOptions from the option texts, defaults included, and then
 * checks the options against one another. Each option keeps a value and a separate given flag: the
 * sizing uses the value, while the checks, the merge and AnySiteOption go by the flag, so that a
 * default is never mistaken for something the user asked for. Problems come back as text, and an
 * empty text means success.
 */
#include "planning/site/site_options.h"

#include <utility>
#include <vector>

#include "core/domain_limits.h"
#include "core/raid_levels.h"
#include "core/units.h"
#include "planning/text/joined.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

// In hundredths of a percent, to match the 2 decimals of the options that share it.
constexpr std::int64_t kPercentCap = site::kMaxAllowanceHundredths;

// The numbers of the RAID levels, those with groups only when `groupedOnly`, as a list.
std::string LevelList(bool groupedOnly) {
    std::vector<std::string> numbers;
    // The list follows the order of kRaidLevels, and the enum's numeric value is the level number
    // people see.
    for (const site::RaidShape& shape : site::kRaidLevels) {
        if (shape.grouped || !groupedOnly) {
            numbers.push_back(std::to_string(static_cast<std::int64_t>(shape.level)));
        }
    }
    return Joined(numbers, ", ", " or ");
}

}  // namespace

std::string RaidLevelsText() { return LevelList(false); }

std::string GroupedRaidLevelsText() { return LevelList(true); }

bool IsGroupedRaidLevel(std::optional<std::int64_t> level) {
    // No level and an unknown level both end as a null shape, so both give false.
    const site::RaidShape* shape = level ? site::RaidShapeOf(*level) : nullptr;
    return shape != nullptr && shape->grouped;
}

std::string SiteOptionHelp(const SiteOptionSpec& spec) {
    std::string help(spec.help);
    // The bounds are printed with the option's own decimals: the lowest disk size, stored as 1
    // with 3 decimals, stands for 0.001 TB. An option without a default gets an empty text, so its
    // help should not mention @DEFAULT@.
    const std::pair<std::string_view, std::string> places[] = {
        {"@LEVELS@", RaidLevelsText()},
        {"@GROUPED@", GroupedRaidLevelsText()},
        {"@RANGE@",
         FixedPointText(spec.low, spec.decimals) + ".." + FixedPointText(spec.high, spec.decimals)},
        {"@DEFAULT@", spec.fallback ? FixedPointText(*spec.fallback, spec.decimals) : ""},
    };
    for (const auto& [place, value] : places) {
        // Replaces the first occurrence only, so a help text may use each placeholder once.
        if (const std::size_t at = help.find(place); at != std::string::npos) {
            help.replace(at, place.size(), value);
        }
    }
    return help;
}

// Bounds and defaults are in units of 10^-decimals, so changing `decimals` means rescaling `low`,
// `high` and `fallback` too: the disk size limit is multiplied by 1000 for its 3 decimals, and a
// link limit of 1 means 0.01 %. The RAID bound takes the last row of kRaidLevels, which therefore
// has to hold the highest level. The table is constexpr for the compile-time check below; the
// extern declaration in the header is what makes it visible to other sources.
constexpr std::array<SiteOptionSpec, kSiteOptionCount> kSiteOptionSpecs = {{
    {.option = SiteOption::Overhead,
     .name = "overhead",
     .valueText = "PCT",
     .unit = "%",
     .decimals = 2,
     .low = 0,
     .high = kPercentCap,
     .fallback = 0,
     .help = "File-system and format allowance on the recorded bytes, @RANGE@ (default @DEFAULT@)",
     .label = "File-system and format allowance"},
    {.option = SiteOption::Reserve,
     .name = "reserve",
     .valueText = "PCT",
     .unit = "%",
     .decimals = 2,
     .low = 0,
     .high = site::kMaxReserveHundredths,
     .fallback = 0,
     .help = "Share of the array kept free, @RANGE@ (default @DEFAULT@)",
     .label = "Free space kept"},
    {.option = SiteOption::Raid,
     .name = "raid",
     .valueText = "LEVEL",
     .unit = "",
     .decimals = 0,
     .low = 0,
     .high = static_cast<std::int64_t>(site::kRaidLevels.back().level),
     .fallback = std::nullopt,
     .help = "Disk array: @LEVELS@ (needs --disk-tb)",
     .label = "RAID level"},
    {.option = SiteOption::DiskTb,
     .name = "disk-tb",
     .valueText = "SIZE",
     .unit = "TB",
     .decimals = 3,
     .low = 1,
     .high = site::kMaxOptionDiskTb * 1000,
     .fallback = std::nullopt,
     .help = "Size of one disk in TB of 10^12 bytes, @RANGE@ (needs --raid)",
     .label = "Size of one disk"},
    {.option = SiteOption::HotSpares,
     .name = "hot-spares",
     .valueText = "N",
     .unit = "disks",
     .decimals = 0,
     .low = 0,
     .high = site::kMaxOptionHotSpares,
     .fallback = 0,
     .help = "Hot-spare disks in the array, @RANGE@ (default @DEFAULT@)",
     .label = "Hot-spare disks"},
    {.option = SiteOption::RaidGroups,
     .name = "raid-groups",
     .valueText = "G",
     .unit = "groups",
     .decimals = 0,
     .low = site::kMinOptionRaidGroups,
     .high = site::kMaxOptionRaidGroups,
     .fallback = site::kDefaultRaidGroups,
     .help = "Equal groups of a RAID @GROUPED@ array, @RANGE@ (default @DEFAULT@)",
     .label = "RAID groups"},
    {.option = SiteOption::RecorderMbps,
     .name = "recorder-mbps",
     .valueText = "B",
     .unit = "Mbit/s",
     .decimals = 0,
     .low = 1,
     .high = site::kMaxRecorderMbps,
     .fallback = std::nullopt,
     .help = "Inbound limit of one recorder in Mbit/s, @RANGE@",
     .label = "Inbound limit of one recorder"},
    {.option = SiteOption::RecorderBays,
     .name = "recorder-bays",
     .valueText = "K",
     .unit = "disks",
     .decimals = 0,
     .low = 1,
     .high = site::kMaxRecorderBays,
     .fallback = std::nullopt,
     .help = "Disks one recorder holds, @RANGE@ (needs --raid)",
     .label = "Disks one recorder holds"},
    {.option = SiteOption::Headroom,
     .name = "headroom",
     .valueText = "PCT",
     .unit = "%",
     .decimals = 2,
     .low = 0,
     .high = kPercentCap,
     .fallback = 0,
     .help = "Spare inbound capacity kept on each recorder, @RANGE@ (default @DEFAULT@)",
     .label = "Recorder headroom"},
    {.option = SiteOption::LinkMbps,
     .name = "link-mbps",
     .valueText = "L",
     .unit = "Mbit/s",
     .decimals = 0,
     .low = 1,
     .high = site::kMaxLinkMbps,
     .fallback = std::nullopt,
     .help = "Capacity of one network link in Mbit/s, @RANGE@",
     .label = "Capacity of one link"},
    {.option = SiteOption::ProtocolOverhead,
     .name = "protocol-overhead",
     .valueText = "PCT",
     .unit = "%",
     .decimals = 2,
     .low = 0,
     .high = kPercentCap,
     .fallback = 0,
     .help = "Network protocol overhead on the video bitrate, @RANGE@ (default @DEFAULT@)",
     .label = "Protocol overhead"},
    {.option = SiteOption::LinkLimit,
     .name = "link-limit",
     .valueText = "PCT",
     .unit = "%",
     .decimals = 2,
     .low = 1,
     .high = site::kWholeHundredths,
     .fallback = site::kDefaultLinkLimitHundredths,
     .help = "Warn when the load exceeds this share of the link, @RANGE@ (default @DEFAULT@)",
     .label = "Link limit before a warning"},
}};

// The table is indexed by SiteOption: each entry in its option's place, each with a name, a
// help text and a default within its range.
consteval bool EntriesInPlace() {
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        const SiteOptionSpec& spec = kSiteOptionSpecs[i];
        // A forgotten row shifts the later ones out of place and leaves a zeroed one at the end,
        // whose option 0 does not match its index, so the build stops. SpecOf relies on this, as
        // it indexes the table without searching.
        if (static_cast<std::size_t>(spec.option) != i || spec.name.empty() || spec.help.empty() ||
            spec.label.empty() || spec.low > spec.high ||
            (spec.fallback && (*spec.fallback < spec.low || *spec.fallback > spec.high))) {
            return false;
        }
    }
    return true;
}
static_assert(EntriesInPlace(),
              "every SiteOption needs its one entry in kSiteOptionSpecs, in the enum's order, "
              "with a name, help, label and a default within its range");

std::string SiteOptionKey(const SiteOptionSpec& spec) {
    std::string key(spec.name);
    for (char& c : key) {
        c = c == '-' ? '_' : c;
    }
    // The suffix follows from the unit, so editing a row's name or unit renames its key in the
    // outputs: protocol-overhead gives "protocol_overhead_pct".
    if (spec.unit == "%") {
        key += "_pct";
    }
    return key;
}

std::string ParseSiteOption(SiteOption option, std::string_view text, bool decimalComma,
                            std::int64_t& value) {
    const SiteOptionSpec& spec = SpecOf(option);
    // A RAID level is one of a list; a wrong one, empty too, is told the list.
    const bool raid = option == SiteOption::Raid;
    const auto parsed = raid || spec.decimals == 0
                            ? ParseWholeNumber(text, spec.low, spec.high)
                            : ParseDecimal(text, spec.decimals, spec.low, spec.high, decimalComma);
    // The range alone is not enough: 7 lies between 0 and the highest level but has no shape, so
    // it is refused with the list as well.
    if (raid && (!parsed.ok() || site::RaidShapeOf(parsed.value) == nullptr)) {
        return Quoted(text) + " is not allowed; use " + RaidLevelsText();
    }
    // Assigned before the problem is known, so a caller may use `value` only when the returned
    // text is empty.
    value = parsed.value;
    return parsed.problem;
}

std::string ReadSiteOptionValues(
    const std::array<std::optional<std::string>, kSiteOptionCount>& texts, SiteOptions& options) {
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        const SiteOptionSpec& spec = kSiteOptionSpecs[i];
        // Flag and default are set before parsing. If a text is refused, its option is left marked
        // as given but holding the default, and the options after it are not touched, so `options`
        // is usable only after an empty result.
        options.given[i] = texts[i].has_value();
        options.value[i] = spec.fallback;
        if (!texts[i]) {
            continue;
        }
        std::int64_t value = 0;
        // Passes false for the decimal comma, so only a point is accepted here.
        if (std::string problem =
                ParseSiteOption(static_cast<SiteOption>(i), *texts[i], false, value);
            !problem.empty()) {
            return "--" + std::string(spec.name) + " " + problem;
        }
        options.value[i] = value;
    }
    return {};
}

std::string CheckSiteOptions(const SiteOptions& options, SiteOption* culprit, bool rowNames) {
    using S = SiteOption;
    const auto given = [&](S o) { return options.Given(o); };
    // Lets one set of rules serve both spellings: the same problem names "--raid-groups" or
    // "assumptions.raid_groups".
    const auto name = [&](S o) {
        return rowNames ? "assumptions." + SiteOptionKey(SpecOf(o))
                        : "--" + std::string(SpecOf(o).name);
    };
    const auto blame = [&](S o) {
        if (culprit != nullptr) {
            *culprit = o;
        }
    };
    // Both must be given, because raid-groups has a default that would otherwise clash with every
    // ungrouped level. With --raid 5 and --raid-groups 4 the answer is "--raid-groups goes only
    // with --raid 50 or 60"; raid-groups without any level is left to the rules below.
    if (given(S::Raid) && given(S::RaidGroups) && !IsGroupedRaidLevel(options[S::Raid])) {
        blame(S::RaidGroups);
        return name(S::RaidGroups) + " goes only with " + name(S::Raid) + " " +
               GroupedRaidLevelsText();
    }
    // Options that size or describe an array need one.
    const struct {
        S option;
        S needs;
    } kNeeds[] = {{S::Raid, S::DiskTb},       {S::DiskTb, S::Raid},
                  {S::HotSpares, S::Raid},    {S::RaidGroups, S::Raid},
                  {S::RecorderBays, S::Raid}, {S::Headroom, S::RecorderMbps},
                  {S::LinkLimit, S::LinkMbps}};
    // The first broken rule in table order is the one reported. Raid and disk-tb need each other,
    // so whichever was given alone is blamed, and the sizing can count on a disk size whenever
    // there is a level.
    for (const auto& rule : kNeeds) {
        if (given(rule.option) && !given(rule.needs)) {
            blame(rule.option);
            return name(rule.option) + " needs " + name(rule.needs);
        }
    }
    return {};
}

SiteOptions MergeSiteOptions(const SiteOptions& base, const SiteOptions& over) {
    SiteOptions merged = base;
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        // Goes by the flag, so a default in `over` does not undo a value given in `base`: a given
        // reserve of 10 % survives an `over` that merely defaults to 0. The result is not checked
        // here. A base with raid 50 and 4 groups merged with raid 5 gives a pair that
        // CheckSiteOptions refuses, so run that check after merging.
        if (over.given[i]) {
            merged.given[i] = true;
            merged.value[i] = over.value[i];
        }
    }
    return merged;
}

bool AnySiteOption(const SiteOptions& options) {
    // Looks at the flags because several values are filled in by default even when nothing was
    // asked for.
    for (const bool given : options.given) {
        if (given) {
            return true;
        }
    }
    return false;
}

std::string ReadSiteOptions(const std::array<std::optional<std::string>, kSiteOptionCount>& texts,
                            SiteOptions& options) {
    // Stops at the first unreadable text, as the cross-checks need every flag and value in place.
    if (std::string problem = ReadSiteOptionValues(texts, options); !problem.empty()) {
        return problem;
    }
    return CheckSiteOptions(options);
}

}  // namespace ovalith::planning
