#include "core/retention.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/units.h"

// Magnitudes, and why no product below passes 2^127 (WideInt's limit):
// - One camera's rate is below 2^28 kbit/s, so a day of its footage, c or e (DayParts at
//   most 2^28 x 9 x 2400 x 10,000), is below 2^56 parts; its target c x k1 + e x k2 is
//   below 2^56 x 2^31 = 2^87, a group's (times at most 2^20 cameras) below 2^107.
// - The site's footage a day, S = sum of cameras x (c + e), is checked against
//   kMaxSiteDayParts = 2^92 (any real site is far below). Every held amount H(T) and every
//   target is then at most S x kMaxGroupDays < 2^123, and every slope at most S.
// - Usable bytes, reserve bytes and quotas are at most kMaxRetentionBytes < 2^90. The room
//   for footage is kept as F x D, D = 10,000 + overhead < 2^17, in parts: 20 x (10,000 x
//   usable - kept free in 1/10,000 byte) - 20 x D x slack, below 2^108 in size for the first
//   term; the slack of all cameras is checked against 2^100, so the second stays below 2^122.
// - A day where a line reaches a room is b + x / (D x slope) with x <= F x D < 2^108 and
//   D x slope < 2^109; its seconds take 86,400 x (remainder < D x slope) < 2^126.
// - Quota shares are 20 x pool x t / (sum of t), pool < 2^104: that product is formed only
//   through MulDivRem, which never holds more than twice its divisor (at most 2^126).
// - Under Quota the days the fill bends on are D x slope x (sum of t) in the denominator;
//   where that passes kMaxDivisor even in lowest terms (beyond any real site), the fill is
//   reported as not valid rather than rounded.
// Wherever a cross product of two fractions could pass 2^127 it is not formed: fractions
// are compared by their continued fractions (CompareFractions), which takes no product,
// and a x b / c is taken through MulDivRem.

namespace ovalith::site {
namespace {

constexpr std::int64_t kWhole = kWholeHundredths;
constexpr std::int64_t kBytesPerKbitMinute = kBytesPerKbit * 60;
constexpr std::int64_t kSecondsPerHundredth = kSecondsPerDay / 100;

constexpr WideInt Pow2(int bits) {
    WideInt value = 1;
    for (int i = 0; i < bits; ++i) {
        value = value * 2;
    }
    return value;
}

constexpr std::int64_t kMaxCameraKbps = kMaxMainKbps + kMaxSubKbps + kMaxAudioKbps;
constexpr WideInt kMaxSiteDayParts = Pow2(92);
constexpr WideInt kMaxSiteSlackBytes = Pow2(100);
// Largest divisor of MulDivRem, and so of the fill's exact days under Quota.
constexpr WideInt kMaxDivisor = Pow2(125);

static_assert(kMaxCameraKbps < (std::int64_t{1} << 28));
static_assert(WideInt{kMaxCameraKbps} * 9 * kFullDayHundredths * kWhole < Pow2(56));
static_assert(kMaxGroupCameras < (std::int64_t{1} << 20));
static_assert(kMaxGroupDays < (std::int64_t{1} << 31));
static_assert(kMaxRetentionBytes < Pow2(90));
static_assert(kWhole + kMaxAllowanceHundredths < (1 << 17));
static_assert(WideInt{kMaxCameraKbps} * kBytesPerKbitMinute * kMaxFileMinutes < Pow2(51));
// The room: 20 x 10,000 x usable, and 20 x D x slack, within WideInt.
static_assert(kMaxRetentionBytes * kWhole * kByteParts < Pow2(108));
static_assert(kMaxSiteSlackBytes * kByteParts * (kWhole + kMaxAllowanceHundredths) < Pow2(122));
// Seconds of a day reached on a line: 86,400 x D x S.
static_assert(kMaxSiteDayParts * (kWhole + kMaxAllowanceHundredths) * kSecondsPerDay < Pow2(126));
// Held amounts: S x the longest age.
static_assert(kMaxSiteDayParts * kMaxGroupDays < Pow2(123));

// floor(a / b) for b > 0, a of either sign.
WideInt FloorDiv(WideInt a, WideInt b) {
    const WideInt q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

struct QuotientRest {
    WideInt quotient;
    WideInt rest;
};

// floor(a x b / c) and a x b mod c for a, b >= 0 and 0 < c <= kMaxDivisor, exactly, when the
// quotient fits. The product is formed only when it fits; otherwise the low parts are
// multiplied bit by bit modulo c, so that nothing held exceeds 2c.
QuotientRest MulDivRem(WideInt a, WideInt b, WideInt c) {
    if (a == 0 || b <= kWideIntMax / a) {
        const WideInt product = a * b;
        return {product / c, product % c};
    }
    // a b = (qa c + ra)(qb c + rb) = (qa qb c + qa rb + ra qb) c + ra rb; each of the
    // first terms is at most the quotient.
    const WideInt qa = a / c;
    const WideInt qb = b / c;
    WideInt ra = a % c;
    WideInt rb = b % c;
    WideInt quotient = qa * qb * c + qa * rb + ra * qb;
    // ra x rb by doubling, from the highest bit of the smaller.
    if (rb > ra) {
        std::swap(ra, rb);
    }
    const WideInt twoTo64 = WideInt{std::uint64_t{1} << 63} * 2;
    const auto low = static_cast<std::uint64_t>(rb);
    const auto high = static_cast<std::uint64_t>(rb / twoTo64);
    WideInt accQuotient = 0;
    WideInt accRest = 0;
    bool started = false;
    for (int bit = 127; bit >= 0; --bit) {
        const std::uint64_t word = bit >= 64 ? high : low;
        const bool set = ((word >> (bit & 63)) & 1) != 0;
        if (!started && !set) {
            continue;
        }
        started = true;
        accQuotient = accQuotient * 2;
        accRest = accRest * 2;
        if (accRest >= c) {
            accRest = accRest - c;
            accQuotient = accQuotient + 1;
        }
        if (set) {
            accRest = accRest + ra;
            if (accRest >= c) {
                accRest = accRest - c;
                accQuotient = accQuotient + 1;
            }
        }
    }
    quotient = quotient + accQuotient;
    return {quotient, accRest};
}

// Greatest common divisor of a >= 0 and b > 0.
WideInt Gcd(WideInt a, WideInt b) {
    while (a != 0) {
        const WideInt rest = b % a;
        b = a;
        a = rest;
    }
    return b;
}

// The sign of a/b - c/d for a, c >= 0 and b, d > 0, by comparing the continued fractions:
// whole parts first, then the reciprocals of the rests with the sides swapped.
int CompareFractions(WideInt a, WideInt b, WideInt c, WideInt d) {
    for (;;) {
        const WideInt qa = a / b;
        const WideInt qc = c / d;
        if (qa != qc) {
            return qa < qc ? -1 : 1;
        }
        const WideInt ra = a % b;
        const WideInt rc = c % d;
        if (ra == 0 || rc == 0) {
            if (ra == rc) {
                return 0;
            }
            return ra == 0 ? -1 : 1;
        }
        // ra/b < rc/d exactly when d/rc < b/ra.
        const WideInt nextA = d;
        const WideInt nextC = b;
        b = rc;
        d = ra;
        a = nextA;
        c = nextC;
    }
}

// A room for footage, times D: whole + frac / fracDen parts, 0 <= frac < fracDen.
struct Room {
    WideInt whole = 0;
    WideInt frac = 0;
    WideInt fracDen = 1;
    WideInt d = 1;  // D = 10,000 + overhead

    bool Positive() const { return whole > 0 || (whole == 0 && frac > 0); }
    // The largest whole number of parts at most the room, and the smallest at least it.
    WideInt Floor() const { return FloorDiv(whole, d); }
    WideInt Ceil() const {
        const WideInt floor = FloorDiv(whole, d);
        return (frac == 0 && floor * d == whole) ? floor : floor + 1;
    }
};

// An age in days: whole + (rest + extra / extraDen) / den, rest < den, extra < extraDen.
struct Age {
    WideInt whole = 0;
    WideInt rest = 0;
    WideInt den = 1;
    WideInt extra = 0;
    WideInt extraDen = 1;

    bool IsWhole() const { return rest == 0 && extra == 0; }
    bool Below(std::int64_t day) const { return whole < day; }
    bool Above(std::int64_t day) const { return whole > day || (whole == day && !IsWhole()); }
};

Age WholeDays(std::int64_t days) { return Age{days}; }

DayFigure FigureOf(const Age& age) {
    // floor(86,400 x (rest + extra / extraDen) / den)
    //   = floor((86,400 x rest + floor(86,400 x extra / extraDen)) / den).
    WideInt extraSeconds = 0;
    if (age.extra != 0) {
        extraSeconds = MulDivRem(kSecondsPerDay, age.extra, age.extraDen).quotient;
    }
    const QuotientRest rest = MulDivRem(kSecondsPerDay, age.rest, age.den);
    const WideInt seconds =
        age.whole * kSecondsPerDay + rest.quotient + (rest.rest + extraSeconds) / age.den;
    return {seconds / kSecondsPerHundredth, seconds};
}

// The age at which a line of `slope` > 0 parts a day, holding `value` <= room parts on
// day `day`, reaches the room.
Age Reach(std::int64_t day, WideInt value, WideInt slope, const Room& room) {
    const WideInt x = room.whole - room.d * value;  // >= 0
    const WideInt den = room.d * slope;
    return Age{day + x / den, x % den, den, room.frac, room.fracDen};
}

// A cut-off age with its figure, worked out once for all the groups it applies to.
struct Cutoff {
    Age age;
    DayFigure figure;
};

DayFigure WholeFigure(std::int64_t days) {
    return {WideInt{days} * 100, WideInt{days} * kSecondsPerDay};
}

// min(kept, max(cutoff, minimum)), and whether that is below `kept`; `kept` when there is
// no cut-off.
DayFigure HeldFigure(const Cutoff* cutoff, std::int64_t minimum, std::int64_t kept, bool& below) {
    if (cutoff == nullptr || !cutoff->age.Below(kept)) {
        return WholeFigure(kept);
    }
    if (cutoff->age.Below(minimum)) {  // the protected minimum, which may be all it keeps
        below = below || minimum < kept;
        return WholeFigure(minimum);
    }
    below = true;
    return cutoff->figure;
}

// One group, ready for the sweeps.
struct Prepared {
    WideInt c = 0;  // per camera, parts a day
    WideInt e = 0;
    std::int64_t n = 0;
    std::int64_t k1 = 0;
    std::int64_t k2 = 0;
    std::int64_t m = 0;
};

WideInt TargetOf(const Prepared& g) { return g.c * g.k1 + g.e * g.k2; }

bool GroupInRange(const RetentionGroup& g) {
    const bool quotaOk =
        !g.quotaBytes || (*g.quotaBytes >= 0 && *g.quotaBytes <= kMaxRetentionBytes);
    return g.perCameraKbps >= 0 && g.perCameraKbps <= kMaxCameraKbps && g.cameras >= 1 &&
           g.cameras <= kMaxGroupCameras && g.hoursHundredths >= 0 &&
           g.hoursHundredths <= kFullDayHundredths && g.eventHundredths >= 0 &&
           g.eventHundredths <= kFullShareHundredths && g.days >= 0 && g.days <= kMaxGroupDays &&
           g.eventDays >= 0 && g.eventDays <= kMaxGroupDays &&
           (g.mode == RecordMode::Continuous || g.eventDays == 0) &&
           (g.mode == RecordMode::Continuous || g.mode == RecordMode::Events) && g.minDays >= 0 &&
           g.minDays <= g.days && quotaOk;
}

bool ArrayInRange(const RetentionArray& a) {
    return a.usableBytes >= 0 && a.usableBytes <= kMaxRetentionBytes && a.overheadHundredths >= 0 &&
           a.overheadHundredths <= kMaxAllowanceHundredths && a.reserveHundredths >= 0 &&
           a.reserveHundredths <= kMaxReserveHundredths && a.reserveBytes >= 0 &&
           a.reserveBytes <= kMaxRetentionBytes && a.fileMinutes >= 0 &&
           a.fileMinutes <= kMaxFileMinutes &&
           (a.policy == WhenFull::Overwrite || a.policy == WhenFull::Stop ||
            a.policy == WhenFull::Quota);
}

// A change of the site's slope on a whole day.
struct SlopeStep {
    std::int64_t day;
    WideInt delta;
};

// The pieces of every group's held line, each growing from its start (the minimum, or 0) to
// its age: c from start to k1, e from start to k2. Returns one step per day on which the
// slope changes, in order of day. The steps are sorted as 64-bit keys, day above index
// (days below 2^31, at most 4 x kMaxRetentionGroups < 2^32 pieces), which is several times
// quicker than sorting the wide steps themselves.
std::vector<SlopeStep> StepsOf(const std::vector<Prepared>& groups, bool withMinimums) {
    std::vector<WideInt> deltas;
    std::vector<std::uint64_t> keys;
    auto add = [&](std::int64_t day, WideInt delta) {
        keys.push_back(static_cast<std::uint64_t>(day) << 32 | deltas.size());
        deltas.push_back(delta);
    };
    for (const Prepared& g : groups) {
        const std::int64_t start = withMinimums ? g.m : 0;
        const WideInt pieces[2] = {g.c * g.n, g.e * g.n};
        const std::int64_t ends[2] = {g.k1, g.k2};
        for (int i = 0; i < 2; ++i) {
            if (pieces[i] == 0 || (withMinimums && start >= ends[i])) {
                continue;  // no slope, or held whole from the start
            }
            if (withMinimums) {
                add(start, pieces[i]);
            }
            add(ends[i], -pieces[i]);  // from empty, every piece grows from day 0
        }
    }
    std::sort(keys.begin(), keys.end());
    std::vector<SlopeStep> steps;
    for (const std::uint64_t key : keys) {
        const auto day = static_cast<std::int64_t>(key >> 32);
        const WideInt delta = deltas[key & 0xFFFF'FFFF];
        if (!steps.empty() && steps.back().day == day) {
            steps.back().delta += delta;
        } else {
            steps.push_back({day, delta});
        }
    }
    return steps;
}

// The site's held line from `startValue` at day 0 with `startSlope`: the first age at which
// it passes the room (firstReach false: the largest age with H <= room) or reaches it
// (firstReach true); none when it never does.
std::optional<Age> Crossing(const std::vector<SlopeStep>& steps, WideInt startValue,
                            WideInt startSlope, const Room& room, bool firstReach) {
    const WideInt floor = room.Floor();
    const WideInt ceil = room.Ceil();
    WideInt value = startValue;
    WideInt slope = startSlope;
    std::int64_t day = 0;
    for (const SlopeStep& step : steps) {
        const WideInt nextValue = value + slope * (step.day - day);
        if (firstReach ? nextValue >= ceil : nextValue > floor) {
            return Reach(day, value, slope, room);
        }
        value = nextValue;
        day = step.day;
        slope += step.delta;
    }
    return std::nullopt;
}

// The fill line of Overwrite and Stop: the held line from empty up to the day it is full.
std::vector<FillPoint> LineFill(const std::vector<SlopeStep>& steps, WideInt startSlope,
                                const std::optional<Age>& fullOn, WideInt footageBytes) {
    std::vector<FillPoint> fill{{0, 0}};
    WideInt value = 0;
    WideInt slope = startSlope;
    std::int64_t day = 0;
    for (const SlopeStep& step : steps) {
        if (fullOn && !fullOn->Above(step.day)) {
            break;
        }
        value += slope * (step.day - day);
        day = step.day;
        slope += step.delta;
        if (step.day > 0 && step.delta != 0) {
            fill.push_back({WideInt{step.day} * 100, value / kByteParts});
        }
    }
    if (fullOn) {
        fill.push_back({FigureOf(*fullOn).hundredths, footageBytes});
    }
    return fill;
}

void Record(SiteRetention& out, const Prepared& g, const Cutoff* cutoff, std::int64_t minimum,
            bool noRoom) {
    GroupRetention r;
    r.daysHeld = HeldFigure(cutoff, minimum, g.k1, r.isShort);
    r.eventDaysHeld = HeldFigure(cutoff, minimum, g.k2, r.isShort);
    r.noRoom = noRoom;
    out.groups.push_back(r);
    out.groupsShort += r.isShort ? 1 : 0;
}

// An event of the Quota fill: at an exact day, the slope, the fixed parts and the sum of
// filled rooms change.
struct QuotaStep {
    WideInt whole;
    WideInt num;
    WideInt den;
    WideInt slopeDelta;
    WideInt fixedDelta;
    WideInt roomWhole;  // n x room (times D), whole part
    WideInt roomFrac;   // and its fraction over the rooms' common denominator
    WideInt fine = 0;   // floor(2^62 x num / den): orders most days without a long compare
};

constexpr WideInt kFineScale = Pow2(62);

QuotaStep FinedStep(QuotaStep step) {
    step.fine = step.num == 0 ? WideInt{0} : MulDivRem(kFineScale, step.num, step.den).quotient;
    return step;
}

int CompareDays(const QuotaStep& a, const QuotaStep& b) {
    if (a.whole != b.whole) {
        return a.whole < b.whole ? -1 : 1;
    }
    if (a.fine != b.fine) {
        return a.fine < b.fine ? -1 : 1;
    }
    if (a.num == 0 || b.num == 0) {  // a whole day is below any later moment of it
        return a.num == b.num ? 0 : (a.num == 0 ? -1 : 1);
    }
    return CompareFractions(a.num, a.den, b.num, b.den);
}

bool StepBefore(const QuotaStep& a, const QuotaStep& b) { return CompareDays(a, b) < 0; }

}  // namespace

GroupFootage FootageOf(const RetentionGroup& group) {
    GroupFootage out;
    if (!GroupInRange(group)) {
        return out;
    }
    out.valid = true;
    const WideInt all = DayParts(group.perCameraKbps, group.hoursHundredths, kWhole);
    out.eventParts = DayParts(group.perCameraKbps, group.hoursHundredths, group.eventHundredths);
    const bool continuous = group.mode == RecordMode::Continuous;
    out.continuousParts = continuous ? all - out.eventParts : WideInt{0};
    out.keptDays = group.days;
    out.eventKeptDays = continuous ? std::max(group.days, group.eventDays) : group.days;
    out.targetParts =
        (out.continuousParts * out.keptDays + out.eventParts * out.eventKeptDays) * group.cameras;
    return out;
}

SiteRetention ComputeRetention(std::span<const RetentionGroup> groups,
                               const RetentionArray& array) {
    SiteRetention out;
    if (groups.size() > kMaxRetentionGroups) {
        out.status = RetentionStatus::SiteTooLarge;
        return out;
    }
    if (!ArrayInRange(array)) {
        out.status = RetentionStatus::ArrayOutOfRange;
        return out;
    }
    const bool quota = array.policy == WhenFull::Quota;
    std::vector<Prepared> prepared;
    prepared.reserve(groups.size());
    WideInt daySum = 0;    // S
    WideInt slackSum = 0;  // bytes
    WideInt quotaSum = 0;  // bytes
    bool anyQuota = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const RetentionGroup& in = groups[i];
        const GroupFootage f = FootageOf(in);
        if (!f.valid) {
            out.status = RetentionStatus::GroupOutOfRange;
            out.badGroup = i;
            return out;
        }
        Prepared g{f.continuousParts, f.eventParts,    in.cameras,
                   f.keptDays,        f.eventKeptDays, in.minDays};
        daySum += (g.c + g.e) * g.n;
        slackSum += WideInt{in.perCameraKbps} * kBytesPerKbitMinute * array.fileMinutes * g.n;
        if (daySum > kMaxSiteDayParts || slackSum > kMaxSiteSlackBytes) {
            out.status = RetentionStatus::SiteTooLarge;
            return out;
        }
        if (quota && in.quotaBytes) {
            anyQuota = true;
            quotaSum += *in.quotaBytes * g.n;
            if (quotaSum > kMaxRetentionBytes) {
                out.status = RetentionStatus::QuotasTooLarge;
                return out;
            }
        }
        prepared.push_back(g);
    }

    // Kept free, in 1/10,000 byte, and the footage room times D, in parts.
    const WideInt d = kWhole + array.overheadHundredths;
    const WideInt usable = array.usableBytes * kWhole;
    const WideInt kept =
        std::max(array.usableBytes * array.reserveHundredths, array.reserveBytes * kWhole);
    const WideInt free = usable - kept;  // (usable - reserve) x 10,000
    if (anyQuota && quotaSum * kWhole > free) {
        out.status = RetentionStatus::QuotasTooLarge;
        return out;
    }
    const Room footage{free * kByteParts - slackSum * kByteParts * d, 0, 1, d};
    out.footageBytes = FloorDiv(footage.whole, d * kByteParts);
    out.groups.reserve(prepared.size());

    if (!footage.Positive()) {
        out.noFootageRoom = true;
        const Cutoff zero{WholeDays(0), WholeFigure(0)};
        for (const Prepared& g : prepared) {
            Record(out, g, &zero, 0, true);
        }
        out.fullOn = zero.figure;
        if (array.policy == WhenFull::Overwrite) {
            out.cutoff = out.fullOn;
        } else if (array.policy == WhenFull::Stop) {
            out.stopsOn = out.fullOn;
        }
        out.fill = {{0, 0}};
        return out;
    }

    if (!quota) {
        const std::vector<SlopeStep> fromEmpty = StepsOf(prepared, false);
        const std::optional<Age> fullOn = Crossing(fromEmpty, 0, daySum, footage, true);
        if (fullOn) {
            out.fullOn = FigureOf(*fullOn);
        }
        out.fill = LineFill(fromEmpty, daySum, fullOn, out.footageBytes);
        if (array.policy == WhenFull::Stop) {
            out.stopsOn = out.fullOn;
            const Cutoff stop{fullOn.value_or(Age{}), out.fullOn.value_or(DayFigure{})};
            for (const Prepared& g : prepared) {
                Record(out, g, fullOn ? &stop : nullptr, 0, false);
            }
            return out;
        }
        // Overwrite: the largest age whose held line stays within the room, sparing the
        // minimums when even they fit.
        std::optional<Age> cutoff;
        WideInt held0 = 0;
        for (const Prepared& g : prepared) {
            held0 += (g.c + g.e) * g.n * g.m;
        }
        const bool keepMinimums = held0 <= footage.Floor();
        out.minimumsDropped = !keepMinimums;
        if (keepMinimums) {
            cutoff = Crossing(StepsOf(prepared, true), held0, 0, footage, false);
        } else {
            cutoff = Crossing(fromEmpty, 0, daySum, footage, false);
        }
        if (cutoff) {
            out.cutoff = FigureOf(*cutoff);
        }
        const Cutoff overwrite{cutoff.value_or(Age{}), out.cutoff.value_or(DayFigure{})};
        for (const Prepared& g : prepared) {
            Record(out, g, cutoff ? &overwrite : nullptr, keepMinimums ? g.m : 0, false);
        }
        return out;
    }

    // Quota: every camera its own room, the cameras without a quota sharing what the quotas
    // leave in proportion to their targets.
    const WideInt pool = free - quotaSum * kWhole;  // >= 0, in 1/10,000 byte
    WideInt shareTotal = 0;                         // sum of targets without a quota
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        if (!groups[i].quotaBytes) {
            shareTotal += TargetOf(prepared[i]) * prepared[i].n;
        }
    }
    std::vector<QuotaStep> steps;
    const Cutoff zero{WholeDays(0), WholeFigure(0)};
    WideInt fillSlope = 0;
    bool fillExact = shareTotal == 0 || d <= kMaxDivisor / shareTotal;
    const WideInt roomDen = shareTotal == 0 ? WideInt{1} : shareTotal;
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const Prepared& g = prepared[i];
        const WideInt slack = WideInt{groups[i].perCameraKbps} * kBytesPerKbitMinute *
                              array.fileMinutes * kByteParts * d;
        Room room{0, 0, 1, d};
        if (groups[i].quotaBytes) {
            room.whole = *groups[i].quotaBytes * kWhole * kByteParts - slack;
        } else if (shareTotal > 0) {
            const QuotientRest share = MulDivRem(pool * kByteParts, TargetOf(g), shareTotal);
            room = Room{share.quotient - slack, share.rest, shareTotal, d};
        } else {
            room.whole = -slack;
        }
        if (room.whole < 0) {  // not even its open file fits: nothing is kept
            Record(out, g, &zero, 0, true);
            continue;
        }
        const WideInt target = TargetOf(g);
        const WideInt rate = g.c + g.e;
        // Its own held line against its room, as under Overwrite.
        if (target <= room.Floor()) {
            Record(out, g, nullptr, 0, false);
        } else {
            std::int64_t m = g.m;
            if (rate * m > room.Floor()) {
                m = 0;
                out.minimumsDropped = true;
            }
            const Age age = (m < g.k1 && rate * g.k1 > room.Floor())
                                ? Reach(m, rate * m, rate, room)
                                : Reach(g.k1, rate * g.k1, g.e, room);
            const Cutoff own{age, FigureOf(age)};
            Record(out, g, &own, m, !room.Positive());
        }
        if (!room.Positive()) {
            continue;  // it never holds any footage
        }
        fillSlope += rate * g.n;
        // Its fill from empty: growing until its age or its room, whichever comes first.
        const std::optional<Age> filled =
            target >= room.Ceil() ? std::optional<Age>(rate * g.k1 >= room.Ceil()
                                                           ? Reach(0, 0, rate, room)
                                                           : Reach(g.k1, rate * g.k1, g.e, room))
                                  : std::nullopt;
        const WideInt n = g.n;
        const bool passesK1 = !filled || filled->Above(g.k1);
        if (passesK1 && g.c != 0) {
            steps.push_back({g.k1, 0, 1, -g.c * n, g.c * g.k1 * n, 0, 0, 0});
        }
        if (!filled) {
            if (g.e != 0) {
                steps.push_back({g.k2, 0, 1, -g.e * n, g.e * g.k2 * n, 0, 0, 0});
            }
            continue;
        }
        // The day as one fraction, when its denominator stays within reach (if need be with
        // the room's fraction in lowest terms, which for cameras alike is small).
        Age at = *filled;
        if (at.den > kMaxDivisor / at.extraDen) {
            const WideInt common = Gcd(at.extra, at.extraDen);
            at.extra = at.extra / common;
            at.extraDen = at.extraDen / common;
        }
        if (at.den > kMaxDivisor / at.extraDen) {
            fillExact = false;
            continue;
        }
        const QuotientRest roomN = MulDivRem(n, room.frac, roomDen);
        QuotaStep step{at.whole,
                       at.rest * at.extraDen + at.extra,
                       at.den * at.extraDen,
                       -(passesK1 ? g.e : rate) * n,
                       passesK1 ? -g.c * g.k1 * n : WideInt{0},
                       room.whole * n + roomN.quotient,
                       roomN.rest};
        steps.push_back(FinedStep(step));
    }
    out.fill = {{0, 0}};
    out.fillValid = fillExact;
    if (!fillExact) {
        out.fill.clear();
        return out;
    }
    std::sort(steps.begin(), steps.end(), StepBefore);
    // used(d) = fixed + slope x d + (roomWhole + roomFrac / roomDen) / D parts.
    WideInt fixed = 0;
    WideInt slope = fillSlope;
    WideInt roomWhole = 0;
    WideInt roomFrac = 0;
    const WideInt fracDen = d * roomDen;
    for (std::size_t i = 0; i < steps.size();) {
        const QuotaStep& at = steps[i];
        // The used parts on this day, rounded down.
        const QuotientRest part = MulDivRem(slope, at.num, at.den);
        const WideInt roomUnits = FloorDiv(roomWhole, d);
        const WideInt roomRest = (roomWhole - roomUnits * d) * roomDen + roomFrac;  // < d x den
        const bool carry = CompareFractions(part.rest, at.den, fracDen - roomRest, fracDen) >= 0;
        const WideInt used = fixed + slope * at.whole + part.quotient + roomUnits + (carry ? 1 : 0);
        WideInt slopeChange = 0;
        for (; i < steps.size() && CompareDays(steps[i], at) == 0; ++i) {
            slopeChange += steps[i].slopeDelta;
            fixed += steps[i].fixedDelta;
            roomWhole += steps[i].roomWhole;
            roomFrac += steps[i].roomFrac;
            if (roomFrac >= roomDen) {
                roomFrac -= roomDen;
                roomWhole += 1;
            }
        }
        slope += slopeChange;
        const bool dayZero = at.whole == 0 && at.num == 0;
        if (slopeChange != 0 && !dayZero) {
            const Age day{at.whole, at.num, at.den, 0, 1};
            out.fill.push_back({FigureOf(day).hundredths, used / kByteParts});
        }
    }
    // Steady at fixed + (roomWhole + roomFrac / roomDen) / D: full when that is F, past F
    // when cameras whose slack is larger than their share (holding nothing) leave the
    // others more room than F.
    const WideInt rest = footage.whole - roomWhole;
    const WideInt restUnits = FloorDiv(rest, d);
    const bool onF = roomFrac == 0 && restUnits * d == rest && fixed == restUnits;
    out.fillPassesFootage = fixed > restUnits || (fixed == restUnits && !onF);
    if (onF && !steps.empty()) {
        const QuotaStep& last = steps.back();
        out.fullOn = FigureOf(Age{last.whole, last.num, last.den, 0, 1});
    }
    return out;
}

}  // namespace ovalith::site
