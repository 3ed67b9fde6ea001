#include "core/site_sizing.h"

#include <algorithm>
#include <limits>

#include "core/site_units.h"
#include "core/units.h"

namespace ovalith::site {
namespace {

constexpr std::int64_t kWhole = kWholeHundredths;

// a + b and a x b of non-negative values, or none past kWideIntMax.
std::optional<WideInt> Sum(WideInt a, WideInt b) {
    if (a > kWideIntMax - b) {
        return std::nullopt;
    }
    return a + b;
}
std::optional<WideInt> Product(WideInt a, WideInt b) {
    if (a != 0 && b > kWideIntMax / a) {
        return std::nullopt;
    }
    return a * b;
}

bool Allowance(std::int32_t hundredths) {
    return hundredths >= 0 && hundredths <= kMaxAllowanceHundredths;
}
bool Reserve(std::int32_t hundredths) {
    return hundredths >= 0 && hundredths <= kMaxReserveHundredths;
}

// Disks of one group (or of the whole array when there are no groups) that hold parity
// or copies, and the rules on the disks after the spares: the level's shape, with the
// groups asked for when the level is grouped.
struct Layout {
    std::int64_t groups = 1;
    std::int64_t minPerGroup = 1;  // disks of one group at the least
    std::int64_t parityPerGroup = 0;
    bool mirrored = false;  // half the disks hold copies; the count must be even
};

Layout LayoutOf(const ArrayInputs& in) {
    const RaidShape* shape = RaidShapeOf(static_cast<std::int64_t>(in.level));
    if (shape == nullptr) {
        return {};
    }
    return {shape->grouped ? in.raidGroups : 1, shape->minDisks, shape->parityDisks,
            shape->mirrored};
}

bool InRange(const ArrayInputs& in) {
    return RaidShapeOf(static_cast<std::int64_t>(in.level)) != nullptr && in.diskBytes >= 1 &&
           in.diskBytes <= kMaxDiskBytes && in.hotSpares >= 0 && in.hotSpares <= kMaxDisks &&
           in.raidGroups >= 1 && in.raidGroups <= kMaxRaidGroups;
}

// The figures of an array with `perGroup` disks in each group, or not valid past kMaxDisks.
ArrayFigures Figures(const ArrayInputs& in, const Layout& layout, std::int64_t perGroup) {
    ArrayFigures out;
    const WideInt disks = WideInt{layout.groups} * perGroup + in.hotSpares;
    if (disks > kMaxDisks) {
        return out;
    }
    const std::int64_t dataPerGroup =
        layout.mirrored ? perGroup / 2 : perGroup - layout.parityPerGroup;
    out.valid = true;
    out.disks = static_cast<std::int64_t>(disks);
    out.dataDisks = layout.groups * dataPerGroup;
    out.usableBytes = WideInt{out.dataDisks} * in.diskBytes;
    return out;
}

}  // namespace

void AddGroup(SiteTotals& totals, const GroupFigures& group) {
    const auto kbps = Sum(totals.totalKbps, group.totalKbps);
    const auto day = Sum(totals.dayParts, group.dayParts);
    const auto storage = Sum(totals.storageParts, group.storageParts);
    if (!totals.valid || !group.valid || !kbps || !day || !storage) {
        totals = SiteTotals{false, 0, 0, 0};
        return;
    }
    totals.totalKbps = *kbps;
    totals.dayParts = *day;
    totals.storageParts = *storage;
}

bool RemoveGroup(SiteTotals& totals, const GroupFigures& group) {
    if (!totals.valid || !group.valid) {
        return false;
    }
    // Each sum holds the group's own non-negative figure, so nothing goes below zero.
    totals.totalKbps -= group.totalKbps;
    totals.dayParts -= group.dayParts;
    totals.storageParts -= group.storageParts;
    return true;
}

std::optional<WideInt> NeededBytes(WideInt storageParts, std::int32_t overheadHundredths,
                                   std::int32_t reserveHundredths) {
    if (storageParts < 0 || !Allowance(overheadHundredths) || !Reserve(reserveHundredths)) {
        return std::nullopt;
    }
    // storage / 20 x (10,000 + overhead) / 10,000 x 10,000 / (10,000 - reserve)
    const WideInt divisor = WideInt{kByteParts} * (kWhole - reserveHundredths);
    const WideInt factor = kWhole + overheadHundredths;
    // Split so that only the quotient is multiplied out: q x f + ceil(r x f / d).
    const auto whole = Product(storageParts / divisor, factor);
    const WideInt rest = Divide(storageParts % divisor * factor, divisor, Rounding::Up);
    return whole ? Sum(*whole, rest) : std::nullopt;
}

ArrayFigures ArrayOf(const ArrayInputs& in, std::int64_t disks) {
    if (!InRange(in) || disks < 0 || disks > kMaxDisks) {
        return {};
    }
    const Layout layout = LayoutOf(in);
    const std::int64_t arrayDisks = disks - in.hotSpares;
    if (arrayDisks <= 0 || arrayDisks % layout.groups != 0) {
        return {};
    }
    const std::int64_t perGroup = arrayDisks / layout.groups;
    if (perGroup < layout.minPerGroup || (layout.mirrored && perGroup % 2 != 0)) {
        return {};
    }
    return Figures(in, layout, perGroup);
}

ArrayFigures SmallestArray(const ArrayInputs& in, WideInt neededBytes) {
    if (!InRange(in) || neededBytes < 0) {
        return {};
    }
    const Layout layout = LayoutOf(in);
    // Data disks of each group: enough for the bytes when spread over equal groups.
    const WideInt dataDisks = Divide(neededBytes, in.diskBytes, Rounding::Up);
    const WideInt dataPerGroup = Divide(dataDisks, layout.groups, Rounding::Up);
    if (dataPerGroup > kMaxDisks) {
        return {};
    }
    const auto data = static_cast<std::int64_t>(dataPerGroup);
    const std::int64_t perGroup =
        std::max(layout.minPerGroup, layout.mirrored ? 2 * data : data + layout.parityPerGroup);
    return Figures(in, layout, perGroup);
}

std::optional<WideInt> FillHundredths(WideInt neededBytes, WideInt usableBytes) {
    if (usableBytes <= 0 || neededBytes < 0) {
        return std::nullopt;
    }
    // Whole multiples and the rest apart, so that needed x 10,000 is never formed.
    const auto whole = Product(neededBytes / usableBytes, kWhole);
    const auto rest = Product(neededBytes % usableBytes, kWhole);
    if (!whole || !rest) {
        return std::nullopt;
    }
    return Sum(*whole, Divide(*rest, usableBytes, Rounding::Up));
}

DaysFigures DaysHeld(WideInt usableBytes, WideInt dayParts, std::int32_t overheadHundredths,
                     std::int32_t reserveHundredths) {
    if (usableBytes < 0 || usableBytes > WideInt{kMaxDisks} * kMaxDiskBytes || dayParts < 0 ||
        !Allowance(overheadHundredths) || !Reserve(reserveHundredths)) {
        return {};
    }
    DaysFigures out;
    out.valid = true;
    if (dayParts == 0) {
        out.neverFills = true;
        return out;
    }
    // usable x 20 x (10,000 - reserve) / (day x (10,000 + overhead)). The numerator stays
    // below 2^108; a divisor past the range exceeds it, and the quotient is then 0.
    const WideInt numerator = usableBytes * kByteParts * (kWhole - reserveHundredths);
    const auto divisor = Product(dayParts, WideInt{kWhole} + overheadHundredths);
    out.days = divisor ? numerator / *divisor : WideInt{0};
    return out;
}

RecorderFigures CountRecorders(const RecorderInputs& in, WideInt totalKbps, std::int64_t disks) {
    if (in.inboundMbps < 0 || in.bays < 0 || !Allowance(in.headroomHundredths) || totalKbps < 0 ||
        disks < 0) {
        return {};
    }
    WideInt forIngest = 0;
    if (in.inboundMbps > 0) {
        // kbit/s x (10,000 + headroom) / 10,000 against Mbit/s x 1000.
        const auto load = Product(totalKbps, WideInt{kWhole} + in.headroomHundredths);
        if (!load) {
            return {};
        }
        forIngest = Divide(*load, WideInt{in.inboundMbps} * 1000 * kWhole, Rounding::Up);
    }
    const WideInt forDisks = in.bays > 0 ? Divide(disks, in.bays, Rounding::Up) : WideInt{0};
    if (forIngest > WideInt{std::numeric_limits<std::int64_t>::max()}) {
        return {};
    }
    RecorderFigures out;
    out.valid = true;
    out.forIngest = static_cast<std::int64_t>(forIngest);
    out.forDisks = static_cast<std::int64_t>(forDisks);
    out.recorders = std::max(out.forIngest, out.forDisks);
    return out;
}

NetworkFigures NetworkLoad(const NetworkInputs& in, WideInt totalKbps) {
    if (in.linkMbps < 1 || !Allowance(in.overheadHundredths) || in.limitHundredths < 0 ||
        totalKbps < 0) {
        return {};
    }
    // The load in 1/10,000 kbit/s: kbit/s x (10,000 + overhead).
    const auto load = Product(totalKbps, WideInt{kWhole} + in.overheadHundredths);
    if (!load) {
        return {};
    }
    const WideInt linkKbps = WideInt{in.linkMbps} * 1000;
    NetworkFigures out;
    out.valid = true;
    // 1/100 Mbit/s is 10 kbit/s, and 1/100 % of the link is link / 10,000.
    out.loadHundredthsMbps = Divide(*load, WideInt{kWhole} * 10, Rounding::Up);
    out.shareHundredths = Divide(*load, linkKbps, Rounding::Up);
    out.aboveLimit = *load > linkKbps * in.limitHundredths;
    return out;
}

SiteFigures SizeSite(const SiteTotals& totals, const SiteInputs& in) {
    SiteFigures out;
    if (!totals.valid) {
        return out;
    }
    out.neededBytes = NeededBytes(totals.storageParts, in.overheadHundredths, in.reserveHundredths);
    if (in.array && out.neededBytes) {
        out.array = SmallestArray(*in.array, *out.neededBytes);
        if (out.array.valid) {
            out.fillHundredths = FillHundredths(*out.neededBytes, out.array.usableBytes);
            out.days = DaysHeld(out.array.usableBytes, totals.dayParts, in.overheadHundredths,
                                in.reserveHundredths);
        }
    }
    if (in.recorders) {
        out.recorders = CountRecorders(*in.recorders, totals.totalKbps, out.array.disks);
    }
    if (in.network) {
        out.network = NetworkLoad(*in.network, totals.totalKbps);
    }
    return out;
}

}  // namespace ovalith::site
