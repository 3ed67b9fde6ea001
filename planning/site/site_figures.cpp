/*
 * Turns the parsed site options into the inputs of the core sizing, runs it and reports the first
 * figure that cannot be given. SizePlan drives this: InputsOf builds the inputs, site::SizeSite
 * computes, and Retention then sizes neighbouring arrays for the chart. The options must have
 * passed CheckSiteOptions first, since InputsOf reads some values without testing them.
 */
#include "planning/site/site_figures.h"

#include "core/site_units.h"

namespace ovalith::planning {

namespace {

using S = SiteOption;

std::int32_t Hundredths(const SiteOptions& options, S option) {
    // Percentages are stored with 2 decimals, so 12.5 % is 1250; an option with no value counts as
    // 0.
    return static_cast<std::int32_t>(options[option].value_or(0));
}

}  // namespace

std::optional<WideInt> DaysOf(const site::DaysFigures& days) {
    return days.valid && !days.neverFills ? std::optional<WideInt>(days.days) : std::nullopt;
}

namespace {

// Up to about 24 disk counts from the smallest array to twice the chosen one, each the
// smallest count the level allows from its place on; the chosen count is always one.
std::vector<RetentionPoint> Retention(const site::ArrayInputs& inputs, std::int64_t chosen,
                                      const SiteSizing& site, const SiteOptions& options) {
    std::vector<RetentionPoint> points;
    // For 100 chosen disks this gives last 200 and step 8, so targets run 1, 9, 17 up to 193. For
    // 5 disks it gives last 13 and step 1.
    const std::int64_t last = std::max<std::int64_t>(2 * chosen, chosen + 8);
    const std::int64_t step = std::max<std::int64_t>(1, last / 24);
    // A valid count lies within two RAID groups of any count.
    const std::int64_t reach = 2 * std::max<std::int64_t>(inputs.raidGroups, 2) + 2;
    for (std::int64_t target = 1; target <= last; target += step) {
        // Moves the target just below the chosen count onto it: with 100 chosen and step 8, target
        // 97 starts at 100 instead.
        const std::int64_t from = target < chosen && target + step > chosen ? chosen : target;
        for (std::int64_t disks = from; disks < from + reach && disks <= site::kMaxDisks; ++disks) {
            const site::ArrayFigures array = site::ArrayOf(inputs, disks);
            if (!array.valid) {
                continue;
            }
            // Neighbouring targets can end on the same valid count; keeping the counts strictly
            // rising drops the repeat.
            if (points.empty() || points.back().disks < disks) {
                points.push_back(
                    {disks, DaysOf(site::DaysHeld(array.usableBytes, site.totals.dayParts,
                                                  Hundredths(options, S::Overhead),
                                                  Hundredths(options, S::Reserve)))});
            }
            break;
        }
    }
    return points;
}

site::SiteInputs InputsOf(const SiteOptions& options) {
    site::SiteInputs in;
    in.overheadHundredths = Hundredths(options, S::Overhead);
    in.reserveHundredths = Hundredths(options, S::Reserve);
    // A given level comes with a disk size because CheckSiteOptions refuses one without the other;
    // hot spares and groups have defaults. ParseSiteOption has already matched the level against
    // the known ones, which the cast relies on.
    if (options.Given(S::Raid)) {
        site::ArrayInputs array;
        array.level = static_cast<site::RaidLevel>(*options[S::Raid]);
        // --disk-tb is in thousandths of a TB: 10^9 bytes each.
        array.diskBytes = *options[S::DiskTb] * (site::kTB / 1000);
        array.hotSpares = *options[S::HotSpares];
        array.raidGroups = *options[S::RaidGroups];
        in.array = array;
    }
    if (options.Given(S::RecorderMbps) || options.Given(S::RecorderBays)) {
        site::RecorderInputs recorders;
        // 0 stands for "no such limit"; it cannot clash with a given value, as both options start
        // at 1.
        recorders.inboundMbps = options[S::RecorderMbps].value_or(0);
        recorders.bays = options[S::RecorderBays].value_or(0);
        recorders.headroomHundredths = Hundredths(options, S::Headroom);
        in.recorders = recorders;
    }
    // Without a link the load is still given; its share of a 1 Mbit/s link is not shown.
    site::NetworkInputs network;
    network.linkMbps = options[S::LinkMbps].value_or(1);
    network.overheadHundredths = Hundredths(options, S::ProtocolOverhead);
    network.limitHundredths = Hundredths(options, S::LinkLimit);
    in.network = network;
    return in;
}

}  // namespace

std::string SizePlan(const PlanTotals& totals, const SiteOptions& options, SiteSizing& site,
                     bool retention) {
    // Set before anything else because Retention reads the daily total from `site`, not from
    // `totals`.
    site.totals = totals.exact;
    site.linkGiven = options.Given(S::LinkMbps);
    const site::SiteInputs inputs = InputsOf(options);
    site.figures = site::SizeSite(totals.exact, inputs);
    if (!totals.exact.valid || !site.figures.neededBytes) {
        return "the storage of this site is too large to size exactly";
    }
    if (inputs.array) {
        if (!site.figures.array.valid || !site.figures.fillHundredths || !site.figures.days.valid) {
            return "the array would need more than " + std::to_string(site::kMaxDisks) +
                   " disks; give larger disks (--disk-tb)";
        }
        // Runs only after the array has proved valid, since the chart is built around its disk
        // count.
        if (retention) {
            site.retention = Retention(*inputs.array, site.figures.array.disks, site, options);
        }
    }
    if (inputs.recorders && !site.figures.recorders.valid) {
        return "the number of recorders is too large to give";
    }
    if (!site.figures.network.valid) {
        return "the network load of this site is too large to give";
    }
    return {};
}

}  // namespace ovalith::planning
