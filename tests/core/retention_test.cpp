// Retention on an array: every policy against a plain model written from the definitions
// (exact fractions, H evaluated at every breakpoint, no sweep), over seeded random small
// sites; then the boundaries: room exactly at a target, ages of 0 days, one camera,
// minimums that cannot all be kept, no room at all, quotas that just fit or just do not,
// continuous recording with events kept longer, and the largest inputs.
#include "core/retention.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/core/plain_reference.h"

namespace ovalith::site {
namespace {

using test::PlainInt;

// ---- A plain exact fraction: numerator and denominator in the compiler's 128-bit integer,
// reduced after every step; any overflow throws, so a case too large fails loudly.
PlainInt Gcd(PlainInt a, PlainInt b) {
    a = a < 0 ? -a : a;
    while (b != 0) {
        const PlainInt t = a % b;
        a = b;
        b = t;
    }
    return a;
}
PlainInt Mul(PlainInt a, PlainInt b) {
    PlainInt r;
    if (__builtin_mul_overflow(a, b, &r)) {
        throw std::overflow_error("reference product");
    }
    return r;
}
PlainInt Add(PlainInt a, PlainInt b) {
    PlainInt r;
    if (__builtin_add_overflow(a, b, &r)) {
        throw std::overflow_error("reference sum");
    }
    return r;
}

struct Q {
    PlainInt n = 0;
    PlainInt d = 1;
    Q(PlainInt num = 0, PlainInt den = 1) : n(num), d(den) {  // NOLINT: a number
        if (d < 0) {
            n = -n;
            d = -d;
        }
        const PlainInt g = Gcd(n, d);
        if (g > 1) {
            n /= g;
            d /= g;
        }
    }
};
Q operator+(Q a, Q b) {
    const PlainInt g = Gcd(a.d, b.d);
    return Q(Add(Mul(a.n, b.d / g), Mul(b.n, a.d / g)), Mul(a.d / g, b.d));
}
Q operator-(Q a) { return Q(-a.n, a.d); }
Q operator-(Q a, Q b) { return a + -b; }
Q operator*(Q a, Q b) {
    const PlainInt g1 = Gcd(a.n, b.d);
    const PlainInt g2 = Gcd(b.n, a.d);
    const PlainInt x = g1 == 0 ? 1 : g1;
    const PlainInt y = g2 == 0 ? 1 : g2;
    return Q(Mul(a.n / x, b.n / y), Mul(a.d / y, b.d / x));
}
Q operator/(Q a, Q b) { return a * Q(b.d, b.n); }
bool operator<(Q a, Q b) { return (a - b).n < 0; }
bool operator==(Q a, Q b) { return a.n == b.n && a.d == b.d; }
bool operator<=(Q a, Q b) { return !(b < a); }
Q Min(Q a, Q b) { return a < b ? a : b; }
Q Max(Q a, Q b) { return a < b ? b : a; }
PlainInt Floor(Q a) {
    PlainInt q = a.n / a.d;
    if (a.n % a.d != 0 && a.n < 0) {
        --q;
    }
    return q;
}

// ---- The model, in bytes and days.
struct Cam {  // one group, per camera
    Q c, e, slack, quota;
    bool hasQuota;
    PlainInt n, k1, k2, m;
};

struct ModelGroup {
    PlainInt heldSeconds, eventSeconds, heldHundredths, eventHundredths;
    bool isShort;
};
struct Model {
    std::string status = "ok";
    PlainInt footageBytes = 0;
    bool noRoom = false, minimumsDropped = false;
    std::optional<PlainInt> cutoffSeconds, fullOnSeconds, stopsOnSeconds;
    std::vector<ModelGroup> groups;
    std::vector<std::pair<PlainInt, PlainInt>> fill;  // hundredths, bytes
};

Q Held(const Cam& g, Q t, PlainInt m) {  // H(T) of one camera
    const Q at = Max(t, Q(m));
    return g.c * Min(Q(g.k1), at) + g.e * Min(Q(g.k2), at);
}
Q Target(const Cam& g) { return g.c * Q(g.k1) + g.e * Q(g.k2); }

// Every day any line may bend on, sorted.
std::vector<Q> Breakpoints(const std::vector<Cam>& cams, bool minimums) {
    std::vector<Q> days{Q(0)};
    for (const Cam& g : cams) {
        days.push_back(Q(g.k1));
        days.push_back(Q(g.k2));
        if (minimums) {
            days.push_back(Q(g.m));
        }
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

// The largest T with f(T) <= room (reach false) or the first with f(T) = room (reach true),
// f piecewise linear between `days`, constant after the last; none when never.
template <typename F>
std::optional<Q> Solve(const std::vector<Q>& days, F f, Q room, bool reach) {
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        const Q a = f(days[i]);
        const Q b = f(days[i + 1]);
        if (reach ? (room <= b) : (room < b)) {
            if (reach && room <= a) {
                return days[i];
            }
            return days[i] + (room - a) / (b - a) * (days[i + 1] - days[i]);
        }
    }
    if (reach && room <= f(days.back())) {
        return days.back();
    }
    return std::nullopt;
}

PlainInt Seconds(Q day) { return Floor(day * Q(86400)); }
PlainInt Hundredths(Q day) { return Floor(day * Q(100)); }

Model RunModel(const std::vector<RetentionGroup>& in, const RetentionArray& a) {
    Model out;
    std::vector<Cam> cams;
    for (const RetentionGroup& g : in) {
        const Q all = Q(g.perCameraKbps) * Q(125) * Q(3600) * Q(g.hoursHundredths, 100);
        const Q e = all * Q(g.eventHundredths, 10000);
        const bool cont = g.mode == RecordMode::Continuous;
        cams.push_back({cont ? all - e : Q(0), e, Q(g.perCameraKbps * 125 * 60 * a.fileMinutes),
                        g.quotaBytes ? Q(static_cast<PlainInt>(*g.quotaBytes)) : Q(0),
                        a.policy == WhenFull::Quota && g.quotaBytes.has_value(), g.cameras, g.days,
                        cont ? std::max(g.days, g.eventDays) : g.days, g.minDays});
    }
    const Q usable(static_cast<PlainInt>(a.usableBytes));
    const Q reserve =
        Max(usable * Q(a.reserveHundredths, 10000), Q(static_cast<PlainInt>(a.reserveBytes)));
    const Q growth(10000 + a.overheadHundredths, 10000);
    Q slack, quotas;
    bool anyQuota = false;
    for (const Cam& g : cams) {
        slack = slack + g.slack * Q(g.n);
        if (g.hasQuota) {
            anyQuota = true;
            quotas = quotas + g.quota * Q(g.n);
        }
    }
    if (anyQuota && usable - reserve < quotas) {
        out.status = "quotas";
        return out;
    }
    const Q f = (usable - reserve) / growth - slack;
    out.footageBytes = Floor(f);
    auto total = [&](Q t, bool minimums) {
        Q sum;
        for (const Cam& g : cams) {
            sum = sum + Held(g, t, minimums ? g.m : 0) * Q(g.n);
        }
        return sum;
    };
    auto record = [&](const Cam& g, Q cont, Q ev) {
        out.groups.push_back({Seconds(cont), Seconds(ev), Hundredths(cont), Hundredths(ev),
                              cont < Q(g.k1) || ev < Q(g.k2)});
    };
    if (f <= Q(0)) {
        out.noRoom = true;
        for (const Cam& g : cams) {
            record(g, Q(0), Q(0));
        }
        out.fullOnSeconds = 0;
        if (a.policy == WhenFull::Overwrite) {
            out.cutoffSeconds = 0;
        }
        if (a.policy == WhenFull::Stop) {
            out.stopsOnSeconds = 0;
        }
        out.fill = {{0, 0}};
        return out;
    }
    // used(d) from empty, and where it may bend.
    std::vector<Q> bends = Breakpoints(cams, false);
    std::vector<Q> rooms;  // per camera, Quota only
    std::function<Q(Q)> used = [&](Q d) { return total(d, false); };
    if (a.policy != WhenFull::Quota) {
        const std::vector<Q> days = Breakpoints(cams, a.policy == WhenFull::Overwrite);
        const std::optional<Q> full = Solve(bends, used, f, true);
        if (full) {
            out.fullOnSeconds = Seconds(*full);
        }
        if (a.policy == WhenFull::Stop) {
            out.stopsOnSeconds = out.fullOnSeconds;
            for (const Cam& g : cams) {
                record(g, full ? Min(Q(g.k1), *full) : Q(g.k1),
                       full ? Min(Q(g.k2), *full) : Q(g.k2));
            }
        } else {
            std::optional<Q> t;
            bool minimums = true;
            if (f < total(Q(1'000'000'000), true)) {
                if (f < total(Q(0), true)) {
                    minimums = false;
                    out.minimumsDropped = true;
                }
                t = Solve(
                    days, [&](Q x) { return total(x, minimums); }, f, false);
            }
            if (t) {
                out.cutoffSeconds = Seconds(*t);
            }
            for (const Cam& g : cams) {
                const PlainInt m = minimums ? g.m : 0;
                record(g, t ? Min(Q(g.k1), Max(*t, Q(m))) : Q(g.k1),
                       t ? Min(Q(g.k2), Max(*t, Q(m))) : Q(g.k2));
            }
        }
        if (full) {
            std::erase_if(bends, [&](Q d) { return *full <= d; });
            bends.push_back(*full);
        }
    } else {
        Q shareTotal;
        for (const Cam& g : cams) {
            if (!g.hasQuota) {
                shareTotal = shareTotal + Target(g) * Q(g.n);
            }
        }
        const Q pool = usable - reserve - quotas;
        for (const Cam& g : cams) {
            const Q share = g.hasQuota           ? g.quota
                            : shareTotal == Q(0) ? Q(0)
                                                 : pool * Target(g) / shareTotal;
            const Q room = share / growth - g.slack;
            rooms.push_back(room);
            if (room < Q(0)) {
                record(g, Q(0), Q(0));
                continue;
            }
            const std::vector<Q> own = Breakpoints({g}, true);
            PlainInt m = g.m;
            std::optional<Q> t;
            if (room < Target(g)) {
                if (room < Held(g, Q(0), m)) {
                    m = 0;
                    out.minimumsDropped = true;
                }
                t = Solve(
                    own, [&](Q x) { return Held(g, x, m); }, room, false);
            }
            record(g, t ? Min(Q(g.k1), Max(*t, Q(m))) : Q(g.k1),
                   t ? Min(Q(g.k2), Max(*t, Q(m))) : Q(g.k2));
            // The day its footage fills its room bends the line.
            const auto own0 = [&](Q x) { return Held(g, x, 0); };
            if (Q(0) < room) {
                if (const auto filled = Solve(Breakpoints({g}, false), own0, room, true)) {
                    bends.push_back(*filled);
                }
            }
        }
        used = [&](Q d) {
            Q sum;
            for (std::size_t i = 0; i < cams.size(); ++i) {
                const Q room = Max(rooms[i], Q(0));
                sum = sum + Min(Held(cams[i], d, 0), room) * Q(cams[i].n);
            }
            return sum;
        };
        std::sort(bends.begin(), bends.end());
        bends.erase(std::unique(bends.begin(), bends.end()), bends.end());
        const Q steady = used(bends.back() + Q(1));
        if (steady == f) {
            // Full on the last day the line bends.
            std::optional<Q> last;
            for (std::size_t i = 1; i < bends.size(); ++i) {
                if (!(used(bends[i - 1]) == used(bends[i]))) {
                    last = bends[i];
                }
            }
            if (last) {
                out.fullOnSeconds = Seconds(*last);
            }
        }
    }
    // The fill: a point wherever the slope before differs from the slope after.
    out.fill = {{0, 0}};
    const bool cutAtFull = a.policy != WhenFull::Quota && out.fullOnSeconds.has_value();
    for (std::size_t i = 1; i < bends.size(); ++i) {
        const Q before = (used(bends[i]) - used(bends[i - 1])) / (bends[i] - bends[i - 1]);
        const Q next = i + 1 < bends.size() ? bends[i + 1] : bends[i] + Q(1);
        const Q after = (used(next) - used(bends[i])) / (next - bends[i]);
        const bool last = cutAtFull && i + 1 == bends.size();
        if (last || !(before == after)) {
            out.fill.push_back({Hundredths(bends[i]), Floor(used(bends[i]))});
        }
    }
    if (cutAtFull) {
        out.fill.back().second = out.footageBytes;
    }
    return out;
}

std::string Text(PlainInt v) { return v < 0 ? "-" + test::DecimalText(-v) : test::DecimalText(v); }
std::string Text(const std::optional<PlainInt>& v) { return v ? Text(*v) : "none"; }
std::string Text(const std::optional<DayFigure>& v) {
    return v ? Text(static_cast<PlainInt>(v->seconds)) : "none";
}
std::string FillText(const std::vector<FillPoint>& fill) {
    std::string s;
    for (const FillPoint& p : fill) {
        s += "[" + Text(static_cast<PlainInt>(p.dayHundredths)) + "," +
             Text(static_cast<PlainInt>(p.bytes)) + "]";
    }
    return s;
}
std::string FillText(const std::vector<std::pair<PlainInt, PlainInt>>& fill) {
    std::string s;
    for (const auto& [day, bytes] : fill) {
        s += "[" + Text(day) + "," + Text(bytes) + "]";
    }
    return s;
}

// Compares the code with the model field by field.
void ExpectModel(const std::vector<RetentionGroup>& groups, const RetentionArray& array,
                 const std::string& label) {
    SCOPED_TRACE(label);
    const Model model = RunModel(groups, array);
    const SiteRetention got = ComputeRetention(groups, array);
    if (model.status == "quotas") {
        EXPECT_EQ(got.status, RetentionStatus::QuotasTooLarge);
        return;
    }
    ASSERT_EQ(got.status, RetentionStatus::Ok);
    EXPECT_EQ(Text(static_cast<PlainInt>(got.footageBytes)), Text(model.footageBytes));
    EXPECT_EQ(got.noFootageRoom, model.noRoom);
    EXPECT_EQ(got.minimumsDropped, model.minimumsDropped);
    EXPECT_EQ(Text(got.cutoff), Text(model.cutoffSeconds));
    EXPECT_EQ(Text(got.fullOn), Text(model.fullOnSeconds));
    EXPECT_EQ(Text(got.stopsOn), Text(model.stopsOnSeconds));
    ASSERT_EQ(got.groups.size(), model.groups.size());
    std::int64_t shortCount = 0;
    for (std::size_t i = 0; i < got.groups.size(); ++i) {
        const GroupRetention& g = got.groups[i];
        const ModelGroup& m = model.groups[i];
        EXPECT_EQ(Text(static_cast<PlainInt>(g.daysHeld.seconds)), Text(m.heldSeconds)) << i;
        EXPECT_EQ(Text(static_cast<PlainInt>(g.daysHeld.hundredths)), Text(m.heldHundredths)) << i;
        EXPECT_EQ(Text(static_cast<PlainInt>(g.eventDaysHeld.seconds)), Text(m.eventSeconds)) << i;
        EXPECT_EQ(Text(static_cast<PlainInt>(g.eventDaysHeld.hundredths)), Text(m.eventHundredths))
            << i;
        EXPECT_EQ(g.isShort, m.isShort) << i;
        shortCount += m.isShort ? 1 : 0;
    }
    EXPECT_EQ(got.groupsShort, shortCount);
    EXPECT_TRUE(got.fillValid);
    EXPECT_EQ(FillText(got.fill), FillText(model.fill));
}

// ---- Random small sites.
struct Site {
    std::vector<RetentionGroup> groups;
    RetentionArray array;
};

Site RandomSite(std::mt19937_64& rng, WhenFull policy) {
    auto pick = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    Site site;
    const std::int64_t count = pick(1, 4);
    const std::int32_t hours[] = {2400, 1200, 850, 0};
    const std::int32_t shares[] = {10000, 2500, 3333, 0};
    PlainInt target = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        RetentionGroup g;
        g.perCameraKbps = pick(0, 6) == 0 ? 0 : pick(1, 4) * 512;
        g.cameras = pick(1, 3);
        g.hoursHundredths = hours[pick(0, 6) == 0 ? 3 : pick(0, 2)];
        g.eventHundredths = shares[pick(0, 6) == 0 ? 3 : pick(0, 2)];
        g.mode = pick(0, 1) == 0 ? RecordMode::Events : RecordMode::Continuous;
        g.days = pick(0, 5) == 0 ? 0 : pick(1, 40);
        g.eventDays = g.mode == RecordMode::Continuous && pick(0, 1) == 0 ? pick(0, 60) : 0;
        g.minDays = pick(0, 2) == 0 ? pick(0, g.days) : 0;
        if (policy == WhenFull::Quota && pick(0, 2) == 0) {
            g.quotaBytes = WideInt{pick(1, 400)} * 1'000'000'000;
        }
        const GroupFootage f = FootageOf(g);
        target += static_cast<PlainInt>(f.targetParts) / 20;
        site.groups.push_back(g);
    }
    RetentionArray& a = site.array;
    a.policy = policy;
    a.overheadHundredths = static_cast<std::int32_t>(pick(0, 2) == 0 ? 0 : pick(0, 2000));
    a.reserveHundredths = static_cast<std::int32_t>(pick(0, 2) == 0 ? 0 : pick(0, 1500));
    a.reserveBytes = pick(0, 3) == 0 ? WideInt{pick(0, 50)} * 1'000'000'000 : WideInt{0};
    a.fileMinutes = pick(0, 2) == 0 ? pick(0, 30) : 0;
    // Around the site's target, so that every regime comes up: short, exact, ample.
    a.usableBytes = static_cast<WideInt>(target * pick(1, 16) / 10 + pick(0, 1'000'000'000));
    return site;
}

TEST(Retention, MatchesPlainModelOnRandomSites) {
    std::mt19937_64 rng(20261218);
    for (const WhenFull policy : {WhenFull::Overwrite, WhenFull::Stop, WhenFull::Quota}) {
        for (int i = 0; i < 400; ++i) {
            const Site site = RandomSite(rng, policy);
            ExpectModel(site.groups, site.array,
                        "policy " + std::to_string(static_cast<int>(policy)) + " site " +
                            std::to_string(i));
            if (HasFatalFailure()) {
                return;
            }
        }
    }
}

}  // namespace
}  // namespace ovalith::site
