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

constexpr std::int64_t kPercentCap = site::kMaxAllowanceHundredths;

// The numbers of the RAID levels, those with groups only when `groupedOnly`, as a list.
std::string LevelList(bool groupedOnly) {
    std::vector<std::string> numbers;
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
    const site::RaidShape* shape = level ? site::RaidShapeOf(*level) : nullptr;
    return shape != nullptr && shape->grouped;
}

std::string SiteOptionHelp(const SiteOptionSpec& spec) {
    std::string help(spec.help);
    const std::pair<std::string_view, std::string> places[] = {
        {"@LEVELS@", RaidLevelsText()},
        {"@GROUPED@", GroupedRaidLevelsText()},
        {"@RANGE@",
         FixedPointText(spec.low, spec.decimals) + ".." + FixedPointText(spec.high, spec.decimals)},
        {"@DEFAULT@", spec.fallback ? FixedPointText(*spec.fallback, spec.decimals) : ""},
    };
    for (const auto& [place, value] : places) {
        if (const std::size_t at = help.find(place); at != std::string::npos) {
            help.replace(at, place.size(), value);
        }
    }
    return help;
}

const std::array<SiteOptionSpec, kSiteOptionCount> kSiteOptionSpecs = {{
    {"overhead", "PCT", "%", 2, 0, kPercentCap, 0,
     "File-system and format allowance on the recorded bytes, @RANGE@ (default @DEFAULT@)",
     "File-system and format allowance"},
    {"reserve", "PCT", "%", 2, 0, site::kMaxReserveHundredths, 0,
     "Share of the array kept free, @RANGE@ (default @DEFAULT@)", "Free space kept"},
    {"raid", "LEVEL", "", 0, 0, static_cast<std::int64_t>(site::kRaidLevels.back().level),
     std::nullopt, "Disk array: @LEVELS@ (needs --disk-tb)", "RAID level"},
    {"disk-tb", "SIZE", "TB", 3, 1, site::kMaxOptionDiskTb * 1000, std::nullopt,
     "Size of one disk in TB of 10^12 bytes, @RANGE@ (needs --raid)", "Size of one disk"},
    {"hot-spares", "N", "disks", 0, 0, site::kMaxOptionHotSpares, 0,
     "Hot-spare disks in the array, @RANGE@ (default @DEFAULT@)", "Hot-spare disks"},
    {"raid-groups", "G", "groups", 0, site::kMinOptionRaidGroups, site::kMaxOptionRaidGroups,
     site::kDefaultRaidGroups,
     "Equal groups of a RAID @GROUPED@ array, @RANGE@ (default @DEFAULT@)", "RAID groups"},
    {"recorder-mbps", "B", "Mbit/s", 0, 1, site::kMaxRecorderMbps, std::nullopt,
     "Inbound limit of one recorder in Mbit/s, @RANGE@", "Inbound limit of one recorder"},
    {"recorder-bays", "K", "disks", 0, 1, site::kMaxRecorderBays, std::nullopt,
     "Disks one recorder holds, @RANGE@ (needs --raid)", "Disks one recorder holds"},
    {"headroom", "PCT", "%", 2, 0, kPercentCap, 0,
     "Spare inbound capacity kept on each recorder, @RANGE@ (default @DEFAULT@)",
     "Recorder headroom"},
    {"link-mbps", "L", "Mbit/s", 0, 1, site::kMaxLinkMbps, std::nullopt,
     "Capacity of one network link in Mbit/s, @RANGE@", "Capacity of one link"},
    {"protocol-overhead", "PCT", "%", 2, 0, kPercentCap, 0,
     "Network protocol overhead on the video bitrate, @RANGE@ (default @DEFAULT@)",
     "Protocol overhead"},
    {"link-limit", "PCT", "%", 2, 1, site::kWholeHundredths, site::kDefaultLinkLimitHundredths,
     "Warn when the load exceeds this share of the link, @RANGE@ (default @DEFAULT@)",
     "Link limit before a warning"},
}};

std::string SiteOptionKey(const SiteOptionSpec& spec) {
    std::string key(spec.name);
    for (char& c : key) {
        c = c == '-' ? '_' : c;
    }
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
    if (raid && (!parsed.ok() || site::RaidShapeOf(parsed.value) == nullptr)) {
        return Quoted(text) + " is not allowed; use " + RaidLevelsText();
    }
    value = parsed.value;
    return parsed.problem;
}

std::string ReadSiteOptionValues(
    const std::array<std::optional<std::string>, kSiteOptionCount>& texts, SiteOptions& options) {
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        const SiteOptionSpec& spec = kSiteOptionSpecs[i];
        options.given[i] = texts[i].has_value();
        options.value[i] = spec.fallback;
        if (!texts[i]) {
            continue;
        }
        std::int64_t value = 0;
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
    const auto name = [&](S o) {
        return rowNames ? "assumptions." + SiteOptionKey(SpecOf(o))
                        : "--" + std::string(SpecOf(o).name);
    };
    const auto blame = [&](S o) {
        if (culprit != nullptr) {
            *culprit = o;
        }
    };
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
        if (over.given[i]) {
            merged.given[i] = true;
            merged.value[i] = over.value[i];
        }
    }
    return merged;
}

bool AnySiteOption(const SiteOptions& options) {
    for (const bool given : options.given) {
        if (given) {
            return true;
        }
    }
    return false;
}

std::string ReadSiteOptions(const std::array<std::optional<std::string>, kSiteOptionCount>& texts,
                            SiteOptions& options) {
    if (std::string problem = ReadSiteOptionValues(texts, options); !problem.empty()) {
        return problem;
    }
    return CheckSiteOptions(options);
}

}  // namespace ovalith::planning
