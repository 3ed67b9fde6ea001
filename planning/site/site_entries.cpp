/*
 * Flattens a finished site sizing into one ordered list of entries, with the warnings beside it.
 * ListSite first lists the assumptions that have an effect, then storage, array, recorders and
 * network, leaving out the array and recorders when their figures are not valid. Everything goes
 * through Lister, which stamps the current section on each entry and looks up its label. Values
 * stay in exact, language-neutral form; ValueForPeople translates the few words among them when a
 * person is to read them.
 */
#include "planning/site/site_entries.h"

#include "core/site_units.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

namespace {

// Decimal text of a wide count of 10^-decimals units, rounded down by the caller.
std::string WideDecimal(WideInt value, int decimals) {
    WideInt scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 10;
    }
    std::string text = site::DecimalText(value / scale);
    if (decimals > 0) {
        // Adding the scale keeps leading zeros: with 3 decimals a remainder of 5 becomes 1005, and
        // dropping the first digit leaves "005". The value must not be negative.
        const std::string fraction = site::DecimalText(value % scale + scale).substr(1);
        text += "." + fraction;
    }
    return text;
}

class Lister {
public:
    // Holds references only, so the list and the texts must outlive the Lister.
    Lister(SiteEntries& list, const ReportTexts& texts) : m_list(list), m_texts(texts) {}
    void Section(std::string section) { m_section = std::move(section); }
    // `label` is the English label, which is also the last part of its text key.
    void Add(std::string key, std::string_view label, std::string value, std::string unit,
             bool text = false) {
        // The section is copied, not moved, because later entries need it too. The label doubles
        // as lookup key, so rewording one in English also changes the key its translations are
        // found under.
        m_list.entries.push_back({m_section, std::move(key),
                                  m_texts.Text("Report." + std::string(label)), std::move(value),
                                  std::move(unit), text});
    }

private:
    SiteEntries& m_list;
    const ReportTexts& m_texts;
    std::string m_section;
};

// Whether an option's value takes part in the sizing as given.
bool Applies(SiteOption option, const SiteOptions& options) {
    using S = SiteOption;
    // The options named here have defaults, so they carry a value even when the thing they modify
    // was not asked for. Without this test a site with no array would still list hot spares and
    // RAID groups.
    switch (option) {
        case S::HotSpares:
            return options.Given(S::Raid);
        case S::RaidGroups:
            return options.Given(S::Raid) && IsGroupedRaidLevel(options[S::Raid]);
        case S::Headroom:
            return options.Given(S::RecorderMbps);
        case S::LinkLimit:
            return options.Given(S::LinkMbps);
        // Overhead, reserve and protocol overhead enter every sizing, so they are listed even at
        // their default of 0. The rest have no default and drop out by having no value.
        default:
            return true;
    }
}

std::string RaidName(std::int64_t level) { return "RAID " + std::to_string(level); }

void ListAssumptions(Lister& add, const SiteOptions& options) {
    add.Section("assumptions");
    for (std::size_t i = 0; i < kSiteOptionCount; ++i) {
        const SiteOptionSpec& spec = kSiteOptionSpecs[i];
        const auto value = options.value[i];
        if (!value || !Applies(static_cast<SiteOption>(i), options)) {
            continue;  // not given and without a default, or of no effect here
        }
        add.Add(SiteOptionKey(spec), spec.label, FixedPointText(*value, spec.decimals),
                std::string(spec.unit));
    }
}

}  // namespace

std::string ValueForPeople(const SiteEntry& entry, const ReportTexts& texts) {
    // Tested before the unit, because the days entry is "unlimited" and still has the unit "days".
    if (entry.value == "unlimited") {
        return texts.Text("Report.unlimited");
    }
    // Truth values are the entries without a unit, which is why link_warning is added with an
    // empty one.
    if (entry.unit.empty() && (entry.value == "true" || entry.value == "false")) {
        return texts.Text(entry.value == "true" ? "Report.yes" : "Report.no");
    }
    return entry.value;
}

SiteEntries ListSite(const SiteSizing& site, const SiteOptions& options, const ReportTexts& texts) {
    using site::DecimalText;
    using site::HundredthsText;
    SiteEntries list;
    Lister add(list, texts);
    ListAssumptions(add, options);
    add.Section("storage");
    add.Add("day_bytes", "Recorded a day", DecimalText(site::BytesUp(site.totals.dayParts)),
            "bytes");
    add.Add("storage_bytes", "Recorded over each group's period",
            DecimalText(site::BytesUp(site.totals.storageParts)), "bytes");
    const site::SiteFigures& f = site.figures;
    // SizePlan reports a problem when the needed bytes are missing, so the 0 matters only to a
    // caller that lists the site regardless.
    const WideInt needed = f.neededBytes.value_or(0);
    add.Add("needed_bytes", "Needed with overhead and reserve", DecimalText(needed), "bytes");
    add.Add("needed_gb", "Needed, rounded up", DecimalText(site::GBUp(needed)), "GB");
    if (f.array.valid) {
        const std::optional<WideInt> days = DaysOf(f.days);
        add.Section("array");
        // The level is read without a check: `options` must be the ones the site was sized with,
        // where a valid array implies a given RAID level.
        add.Add("level", "Array", RaidName(*options[SiteOption::Raid]), "", true);
        add.Add("disks", "Disks, hot spares included", std::to_string(f.array.disks), "disks");
        add.Add("data_disks", "Disks holding recordings", std::to_string(f.array.dataDisks),
                "disks");
        add.Add("usable_bytes", "Usable", DecimalText(f.array.usableBytes), "bytes");
        add.Add("usable_tb", "Usable (TB of 10^12 bytes)",
                HundredthsText(
                    site::HundredthsOf(f.array.usableBytes, site::kTB, site::Rounding::Down)),
                "TB");
        add.Add("usable_tib", "Usable (TiB of 2^40 bytes)",
                HundredthsText(
                    site::HundredthsOf(f.array.usableBytes, site::kTiB, site::Rounding::Down)),
                "TiB");
        add.Add("fill_pct", "Filled by the needed bytes",
                HundredthsText(f.fillHundredths.value_or(0)), "%");
        // Without a day count the value is a word, so the entry is marked as text to keep it from
        // being taken for a number.
        add.Add("days", "Days the array holds", days ? DecimalText(*days) : "unlimited", "days",
                !days);
    }
    if (f.recorders.valid) {
        const site::RecorderFigures& r = f.recorders;
        add.Section("recorders");
        add.Add("count", "Recorders", std::to_string(r.recorders), "recorders");
        // A limit that was not given went into the sizing as 0, so its recorder count would mean
        // nothing and is left out.
        if (options.Given(SiteOption::RecorderMbps)) {
            add.Add("for_bandwidth", "Recorders for the inbound bitrate",
                    std::to_string(r.forIngest), "recorders");
        }
        if (options.Given(SiteOption::RecorderBays)) {
            add.Add("for_bays", "Recorders for the disks", std::to_string(r.forDisks), "recorders");
        }
    }
    add.Section("network");
    // Kilobits with 3 decimals read as megabits: 12345 becomes "12.345".
    add.Add("ingest_mbps", "Recorded bitrate", WideDecimal(site.totals.totalKbps, 3), "Mbit/s");
    const std::string load = HundredthsText(site.figures.network.loadHundredthsMbps);
    add.Add("load_mbps", "Network load with protocol overhead", load, "Mbit/s");
    // SizePlan puts in a 1 Mbit/s link when none is given, so the share and the warning are shown
    // only for a real one.
    if (site.linkGiven) {
        const std::string share = HundredthsText(site.figures.network.shareHundredths);
        add.Add("link_share_pct", "Share of one link", share, "%");
        add.Add("link_warning", "Above the link limit",
                site.figures.network.aboveLimit ? "true" : "false", "");
        if (site.figures.network.aboveLimit) {
            // The sentence itself is the text key, and its placeholders must match the names
            // below. It reuses the load and share strings, so the warning cannot differ from the
            // listed figures.
            list.warnings.push_back(
                texts.Format("Report.The network load of {load} Mbit/s is {share} % of one {link} "
                             "Mbit/s link, above the limit of {limit} %.",
                             {{"load", load},
                              {"share", share},
                              {"link", std::to_string(*options[SiteOption::LinkMbps])},
                              {"limit", FixedPointText(*options[SiteOption::LinkLimit], 2)}}));
        }
    }
    return list;
}

}  // namespace ovalith::planning
