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
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/core/plain_reference.h"

namespace ovalith::site {
namespace {

using test::PlainInt;

// The code's wide integer and the plain one, whichever the code is built with.
PlainInt Plain(WideInt v) {
    if (v < 0) {
        return -Plain(-v);
    }
    const WideInt twoTo64 = WideInt{std::uint64_t{1} << 63} * 2;
    const auto high = static_cast<std::uint64_t>(v / twoTo64);
    const auto low = static_cast<std::uint64_t>(v % twoTo64);
    return (static_cast<PlainInt>(high) << 64) + low;
}
WideInt Wide(PlainInt v) {
    if (v < 0) {
        return -Wide(-v);
    }
    const WideInt twoTo64 = WideInt{std::uint64_t{1} << 63} * 2;
    return WideInt{static_cast<std::uint64_t>(v >> 64)} * twoTo64 +
           WideInt{static_cast<std::uint64_t>(v)};
}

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
    bool noRoom = false, minimumsDropped = false, fillPassesFootage = false;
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
                        g.quotaBytes ? Q(Plain(*g.quotaBytes)) : Q(0),
                        a.policy == WhenFull::Quota && g.quotaBytes.has_value(), g.cameras, g.days,
                        cont ? std::max(g.days, g.eventDays) : g.days, g.minDays});
    }
    const Q usable(Plain(a.usableBytes));
    const Q reserve = Max(usable * Q(a.reserveHundredths, 10000), Q(Plain(a.reserveBytes)));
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
        out.fillPassesFootage = f < steady;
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
std::string Text(const std::optional<DayFigure>& v) { return v ? Text(Plain(v->seconds)) : "none"; }
std::string FillText(const std::vector<FillPoint>& fill) {
    std::string s;
    for (const FillPoint& p : fill) {
        s += "[" + Text(Plain(p.dayHundredths)) + "," + Text(Plain(p.bytes)) + "]";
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
    EXPECT_EQ(Text(Plain(got.footageBytes)), Text(model.footageBytes));
    EXPECT_EQ(got.noFootageRoom, model.noRoom);
    EXPECT_EQ(got.minimumsDropped, model.minimumsDropped);
    EXPECT_EQ(got.fillPassesFootage, model.fillPassesFootage);
    EXPECT_EQ(Text(got.cutoff), Text(model.cutoffSeconds));
    EXPECT_EQ(Text(got.fullOn), Text(model.fullOnSeconds));
    EXPECT_EQ(Text(got.stopsOn), Text(model.stopsOnSeconds));
    ASSERT_EQ(got.groups.size(), model.groups.size());
    std::int64_t shortCount = 0;
    for (std::size_t i = 0; i < got.groups.size(); ++i) {
        const GroupRetention& g = got.groups[i];
        const ModelGroup& m = model.groups[i];
        EXPECT_EQ(Text(Plain(g.daysHeld.seconds)), Text(m.heldSeconds)) << i;
        EXPECT_EQ(Text(Plain(g.daysHeld.hundredths)), Text(m.heldHundredths)) << i;
        EXPECT_EQ(Text(Plain(g.eventDaysHeld.seconds)), Text(m.eventSeconds)) << i;
        EXPECT_EQ(Text(Plain(g.eventDaysHeld.hundredths)), Text(m.eventHundredths)) << i;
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
        target += Plain(f.targetParts) / 20;
        site.groups.push_back(g);
    }
    RetentionArray& a = site.array;
    a.policy = policy;
    a.overheadHundredths = static_cast<std::int32_t>(pick(0, 2) == 0 ? 0 : pick(0, 2000));
    a.reserveHundredths = static_cast<std::int32_t>(pick(0, 2) == 0 ? 0 : pick(0, 1500));
    a.reserveBytes = pick(0, 3) == 0 ? WideInt{pick(0, 50)} * 1'000'000'000 : WideInt{0};
    a.fileMinutes = pick(0, 2) == 0 ? pick(0, 30) : 0;
    // Around the site's target, so that every regime comes up: short, exact, ample.
    a.usableBytes = Wide(target * pick(1, 16) / 10 + pick(0, 1'000'000'000));
    return site;
}

TEST(Retention, MatchesPlainModelOnRandomSites) {
    std::mt19937_64 rng(20261218);
    // Which regimes the sites reached, so that a generator gone narrow shows.
    std::map<std::string, int> seen;
    for (const WhenFull policy : {WhenFull::Overwrite, WhenFull::Stop, WhenFull::Quota}) {
        const std::string name = std::to_string(static_cast<int>(policy));
        for (int i = 0; i < 1000; ++i) {
            const Site site = RandomSite(rng, policy);
            ExpectModel(site.groups, site.array, "policy " + name + " site " + std::to_string(i));
            if (HasFatalFailure()) {
                return;
            }
            const SiteRetention r = ComputeRetention(site.groups, site.array);
            seen[name + (r.status == RetentionStatus::Ok ? " ok" : " refused")] += 1;
            seen[name + (r.groupsShort > 0 ? " short" : " kept")] += 1;
            seen[name + (r.fullOn ? " full" : " never full")] += 1;
            seen[name + (r.fill.size() > 2 ? " bends" : " straight")] += 1;
            seen[name + (r.minimumsDropped ? " minimums dropped" : " minimums kept")] += 1;
            seen[name + (r.noFootageRoom ? " no room" : " room")] += 1;
            seen[name + (r.fillPassesFootage ? " past F" : " within F")] += 1;
        }
    }
    for (const std::string name : {"0", "1", "2"}) {
        for (const char* regime : {" ok", " short", " kept", " full", " never full", " bends",
                                   " straight", " no room", " room"}) {
            EXPECT_GT(seen[name + regime], 0) << name << regime;
        }
    }
    EXPECT_GT(seen["0 minimums dropped"], 0);
    EXPECT_GT(seen["2 minimums dropped"], 0);
    EXPECT_GT(seen["2 refused"], 0);
    EXPECT_GT(seen["2 past F"], 0);
}

// ---- Boundaries, worked by hand. One camera of 1000 kbit/s recording all day is
// 1000 x 125 x 86,400 = 10,800,000,000 bytes a day.
constexpr std::int64_t kDay = 10'800'000'000;

RetentionGroup Camera(std::int64_t days, std::int64_t minDays = 0, std::int64_t cameras = 1) {
    RetentionGroup g;
    g.perCameraKbps = 1000;
    g.cameras = cameras;
    g.days = days;
    g.minDays = minDays;
    return g;
}

RetentionArray Array(WideInt usable, WhenFull policy = WhenFull::Overwrite) {
    RetentionArray a;
    a.usableBytes = usable;
    a.policy = policy;
    return a;
}

std::string Days(const std::optional<DayFigure>& day) {
    return day ? Text(Plain(day->hundredths)) + "/" + Text(Plain(day->seconds)) : "none";
}
std::string Held(const GroupRetention& g) {
    return Days(g.daysHeld) + " " + Days(g.eventDaysHeld) + (g.isShort ? " short" : "");
}

TEST(Retention, RoomExactlyAtTheTargetAndOneByteBelow) {
    struct Case {
        WhenFull policy;
        std::int64_t lessBytes;
        std::string cutoff, fullOn, stopsOn, held, fill;
    };
    const Case cases[] = {
        // Every target kept; the array is full the day the footage reaches its age.
        {WhenFull::Overwrite, 0, "none", "3000/2592000", "none", "3000/2592000 3000/2592000",
         "[0,0][3000,324000000000]"},
        // One byte short: the oldest byte goes, 1 / 10.8e9 of a day before 30 days.
        {WhenFull::Overwrite, 1, "2999/2591999", "2999/2591999", "none",
         "2999/2591999 2999/2591999 short", "[0,0][2999,323999999999]"},
        // Stop: full on the day the last footage reaches its age, nothing lost.
        {WhenFull::Stop, 0, "none", "3000/2592000", "3000/2592000", "3000/2592000 3000/2592000",
         "[0,0][3000,324000000000]"},
        {WhenFull::Stop, 1, "none", "2999/2591999", "2999/2591999",
         "2999/2591999 2999/2591999 short", "[0,0][2999,323999999999]"},
    };
    for (const Case& c : cases) {
        const std::vector<RetentionGroup> groups{Camera(30)};
        const SiteRetention r = ComputeRetention(groups, Array(30 * kDay - c.lessBytes, c.policy));
        ASSERT_EQ(r.status, RetentionStatus::Ok);
        EXPECT_EQ(Days(r.cutoff), c.cutoff) << c.lessBytes;
        EXPECT_EQ(Days(r.fullOn), c.fullOn) << c.lessBytes;
        EXPECT_EQ(Days(r.stopsOn), c.stopsOn) << c.lessBytes;
        EXPECT_EQ(Held(r.groups[0]), c.held) << c.lessBytes;
        EXPECT_EQ(FillText(r.fill), c.fill) << c.lessBytes;
        EXPECT_EQ(r.groupsShort, c.lessBytes > 0 ? 1 : 0);
    }
}

TEST(Retention, AgesOfZeroDays) {
    // A group kept 0 days needs nothing and is never short; with only such groups the
    // array never fills and the line never leaves 0.
    const std::vector<RetentionGroup> none{Camera(0), Camera(0, 0, 5)};
    for (const WhenFull policy : {WhenFull::Overwrite, WhenFull::Stop, WhenFull::Quota}) {
        const SiteRetention r = ComputeRetention(none, Array(kDay, policy));
        ASSERT_EQ(r.status, RetentionStatus::Ok);
        EXPECT_EQ(Held(r.groups[0]), "0/0 0/0");
        EXPECT_EQ(r.groupsShort, 0);
        EXPECT_EQ(Days(r.fullOn), "none");
        EXPECT_EQ(FillText(r.fill), "[0,0]");
    }
    // Beside a 10-day camera on room for 4 days: the cut-off is 4 days, the 0-day group
    // holds 0 and is not short.
    const std::vector<RetentionGroup> mixed{Camera(0), Camera(10)};
    const SiteRetention r = ComputeRetention(mixed, Array(4 * kDay));
    EXPECT_EQ(Days(r.cutoff), "400/345600");
    EXPECT_EQ(Held(r.groups[0]), "0/0 0/0");
    EXPECT_EQ(Held(r.groups[1]), "400/345600 400/345600 short");
    EXPECT_EQ(r.groupsShort, 1);
}

TEST(Retention, ProtectedMinimums) {
    // A keeps 10 days, all protected; B keeps 30, none protected. Room for 15 camera-days:
    // H(T) = 10 + T, so T = 5: A keeps its 10, B holds 5. From empty both grow until
    // 2 d = 15, full on day 7.5.
    const std::vector<RetentionGroup> kept{Camera(10, 10), Camera(30)};
    SiteRetention r = ComputeRetention(kept, Array(15 * kDay));
    EXPECT_FALSE(r.minimumsDropped);
    EXPECT_EQ(Days(r.cutoff), "500/432000");
    EXPECT_EQ(Days(r.fullOn), "750/648000");
    EXPECT_EQ(Held(r.groups[0]), "1000/864000 1000/864000");
    EXPECT_EQ(Held(r.groups[1]), "500/432000 500/432000 short");
    EXPECT_EQ(FillText(r.fill), "[0,0][750,162000000000]");
    // Minimums on every group that together exceed the room: found again without them,
    // 2 T = 10, so both hold 5 days.
    const std::vector<RetentionGroup> both{Camera(10, 10), Camera(10, 10)};
    r = ComputeRetention(both, Array(10 * kDay));
    EXPECT_TRUE(r.minimumsDropped);
    EXPECT_EQ(Days(r.cutoff), "500/432000");
    EXPECT_EQ(Held(r.groups[0]), "500/432000 500/432000 short");
    EXPECT_EQ(Held(r.groups[1]), "500/432000 500/432000 short");
    // The same under quota: each camera's room is 5 days, its 10 protected days do not fit.
    r = ComputeRetention(both, Array(10 * kDay, WhenFull::Quota));
    EXPECT_TRUE(r.minimumsDropped);
    EXPECT_EQ(Days(r.cutoff), "none");
    EXPECT_EQ(Held(r.groups[1]), "500/432000 500/432000 short");
    EXPECT_EQ(Days(r.fullOn), "500/432000");
}

TEST(Retention, NoRoomForFootage) {
    struct Case {
        WideInt usable;
        WideInt reserveBytes;
        std::int32_t reserveHundredths;
        std::int64_t fileMinutes;
        std::string footageBytes;
    };
    const Case cases[] = {
        {kDay, kDay, 0, 0, "0"},                         // the reserve takes it all: F = 0
        {kDay, 0, kMaxReserveHundredths, 0, "1080000"},  // 0.01 % left: room, not none
        {1000, 0, 0, 1, "-14999000"},  // two open files of a minute, 7,500,000 bytes each
        {0, 0, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        RetentionArray a = Array(c.usable);
        a.reserveBytes = c.reserveBytes;
        a.reserveHundredths = c.reserveHundredths;
        a.fileMinutes = c.fileMinutes;
        const std::vector<RetentionGroup> groups{Camera(10), Camera(0)};
        for (const WhenFull policy : {WhenFull::Overwrite, WhenFull::Stop, WhenFull::Quota}) {
            a.policy = policy;
            const SiteRetention r = ComputeRetention(groups, a);
            ASSERT_EQ(r.status, RetentionStatus::Ok);
            EXPECT_EQ(Text(Plain(r.footageBytes)), c.footageBytes);
            const bool none = c.footageBytes[0] == '-' || c.footageBytes == "0";
            EXPECT_EQ(r.noFootageRoom, none) << c.footageBytes;
            if (!none) {
                continue;
            }
            EXPECT_EQ(Held(r.groups[0]), "0/0 0/0 short");
            EXPECT_TRUE(r.groups[0].noRoom);
            EXPECT_EQ(Held(r.groups[1]), "0/0 0/0");
            EXPECT_EQ(Days(r.fullOn), "0/0");
            EXPECT_EQ(Days(r.cutoff), policy == WhenFull::Overwrite ? "0/0" : "none");
            EXPECT_EQ(Days(r.stopsOn), policy == WhenFull::Stop ? "0/0" : "none");
            EXPECT_EQ(FillText(r.fill), "[0,0]");
        }
    }
}

TEST(Retention, QuotasThatJustFitAndJustDoNot) {
    // Two cameras with a quota of half the free space each: the quotas take it all, so the
    // camera without one shares nothing and holds 0 days.
    RetentionGroup quoted = Camera(10, 0, 2);
    quoted.quotaBytes = WideInt{5 * kDay};
    const std::vector<RetentionGroup> groups{quoted, Camera(10)};
    RetentionArray a = Array(12 * kDay, WhenFull::Quota);
    a.reserveBytes = 2 * kDay;
    SiteRetention r = ComputeRetention(groups, a);
    ASSERT_EQ(r.status, RetentionStatus::Ok);
    EXPECT_EQ(Held(r.groups[0]), "500/432000 500/432000 short");
    EXPECT_EQ(Held(r.groups[1]), "0/0 0/0 short");
    EXPECT_TRUE(r.groups[1].noRoom);
    EXPECT_EQ(Days(r.fullOn), "500/432000");
    EXPECT_EQ(FillText(r.fill), "[0,0][500,108000000000]");
    // With files of a minute (7,500,000 bytes, 60 s of recording) open on each camera, the
    // quoted ones lose a minute each; the other's file does not fit at all, so together
    // the quoted rooms exceed F and the array is never exactly full.
    a.fileMinutes = 1;
    r = ComputeRetention(groups, a);
    EXPECT_EQ(Held(r.groups[0]), "499/431940 499/431940 short");
    EXPECT_EQ(Held(r.groups[1]), "0/0 0/0 short");
    EXPECT_TRUE(r.fillPassesFootage);
    EXPECT_EQ(Days(r.fullOn), "none");
    EXPECT_EQ(Text(Plain(r.footageBytes)), "107977500000");
    EXPECT_EQ(FillText(r.fill), "[0,0][499,107985000000]");
    a.fileMinutes = 0;
    // One byte more of reserve, or of quota, and they no longer fit.
    a.reserveBytes = 2 * kDay + 1;
    EXPECT_EQ(ComputeRetention(groups, a).status, RetentionStatus::QuotasTooLarge);
    a.reserveBytes = 2 * kDay;
    quoted.quotaBytes = WideInt{5 * kDay + 1};
    const std::vector<RetentionGroup> over{quoted, Camera(10)};
    EXPECT_EQ(ComputeRetention(over, a).status, RetentionStatus::QuotasTooLarge);
    // Quotas only bind under the quota policy.
    a.policy = WhenFull::Overwrite;
    EXPECT_EQ(ComputeRetention(over, a).status, RetentionStatus::Ok);
}

TEST(Retention, ContinuousWithEventsKeptLonger) {
    // 25 % events: e = 2.7e9 bytes a day, c = 8.1e9. Kept 10 days, events 30: the target
    // is 8.1e10 + 8.1e10 bytes.
    RetentionGroup g = Camera(10);
    g.eventHundredths = 2500;
    g.mode = RecordMode::Continuous;
    g.eventDays = 30;
    const GroupFootage f = FootageOf(g);
    ASSERT_TRUE(f.valid);
    EXPECT_EQ(Text(Plain(f.continuousParts)), "162000000000");
    EXPECT_EQ(Text(Plain(f.eventParts)), "54000000000");
    EXPECT_EQ(Text(Plain(f.targetParts)), "3240000000000");
    EXPECT_EQ(f.eventKeptDays, 30);
    // The same bytes a day as the group figures of today.
    GroupInputs today;
    today.mainKbps = 1000;
    today.eventHundredths = 2500;
    EXPECT_EQ(f.eventParts, ComputeGroup(today).dayParts);
    // Room for the first 10 days of both: H(10) = F, so T = 10; the events stop at 10 too.
    const std::vector<RetentionGroup> cont{g};
    SiteRetention r = ComputeRetention(cont, Array(10 * kDay));
    EXPECT_EQ(Days(r.cutoff), "1000/864000");
    EXPECT_EQ(Held(r.groups[0]), "1000/864000 1000/864000 short");
    // The fill bends on day 10, where the continuous footage stops growing; with room for
    // it all it is steady from day 30.
    r = ComputeRetention(cont, Array(20 * kDay));
    EXPECT_EQ(Days(r.cutoff), "none");
    EXPECT_EQ(Held(r.groups[0]), "1000/864000 3000/2592000");
    EXPECT_EQ(FillText(r.fill), "[0,0][1000,108000000000][3000,162000000000]");
    // Recording events only, the same camera keeps its 10 days of events in far less.
    g.mode = RecordMode::Events;
    g.eventDays = 0;
    const std::vector<RetentionGroup> events{g};
    r = ComputeRetention(events, Array(10 * kDay));
    EXPECT_EQ(Held(r.groups[0]), "1000/864000 1000/864000");
    EXPECT_EQ(FillText(r.fill), "[0,0][1000,27000000000]");
}

TEST(Retention, InputsOutOfRange) {
    auto with = [](auto change) {
        RetentionGroup g = Camera(10);
        change(g);
        return g;
    };
    const RetentionGroup bad[] = {
        with([](RetentionGroup& g) { g.eventDays = 20; }),  // longer events without continuous
        with([](RetentionGroup& g) { g.minDays = 11; }),    // minimum above the age
        with([](RetentionGroup& g) { g.minDays = -1; }),
        with([](RetentionGroup& g) { g.perCameraKbps = -1; }),
        with([](RetentionGroup& g) {
            g.perCameraKbps = kMaxMainKbps + kMaxSubKbps + kMaxAudioKbps + 1;
        }),
        with([](RetentionGroup& g) { g.cameras = 0; }),
        with([](RetentionGroup& g) { g.cameras = kMaxGroupCameras + 1; }),
        with([](RetentionGroup& g) { g.hoursHundredths = kFullDayHundredths + 1; }),
        with([](RetentionGroup& g) { g.eventHundredths = -1; }),
        with([](RetentionGroup& g) { g.days = -1; }),
        with([](RetentionGroup& g) { g.quotaBytes = WideInt{-1}; }),
        with([](RetentionGroup& g) { g.quotaBytes = kMaxRetentionBytes + 1; }),
    };
    for (const RetentionGroup& g : bad) {
        EXPECT_FALSE(FootageOf(g).valid);
        const std::vector<RetentionGroup> groups{Camera(5), g};
        const SiteRetention r = ComputeRetention(groups, Array(kDay));
        EXPECT_EQ(r.status, RetentionStatus::GroupOutOfRange);
        EXPECT_EQ(r.badGroup, 1u);
    }
    auto array = [](auto change) {
        RetentionArray a = Array(kDay);
        change(a);
        return a;
    };
    const RetentionArray badArrays[] = {
        array([](RetentionArray& a) { a.usableBytes = -1; }),
        array([](RetentionArray& a) { a.usableBytes = kMaxRetentionBytes + 1; }),
        array([](RetentionArray& a) { a.overheadHundredths = kMaxAllowanceHundredths + 1; }),
        array([](RetentionArray& a) { a.reserveHundredths = kMaxReserveHundredths + 1; }),
        array([](RetentionArray& a) { a.reserveBytes = -1; }),
        array([](RetentionArray& a) { a.fileMinutes = kMaxFileMinutes + 1; }),
    };
    const std::vector<RetentionGroup> groups{Camera(5)};
    for (const RetentionArray& a : badArrays) {
        EXPECT_EQ(ComputeRetention(groups, a).status, RetentionStatus::ArrayOutOfRange);
    }
}

// The largest group on the largest array, with overhead, reserve and files: exact against
// the closed form floor(86,400 x F / day), the footage taken from the plain formula.
TEST(Retention, LargestInputsExactOrRefused) {
    RetentionGroup g;
    g.perCameraKbps = kMaxMainKbps + kMaxSubKbps + kMaxAudioKbps;
    g.cameras = kMaxGroupCameras;
    g.days = kMaxGroupDays;
    RetentionArray a = Array(kMaxRetentionBytes);
    a.overheadHundredths = kMaxAllowanceHundredths;
    a.reserveHundredths = kMaxReserveHundredths;
    a.reserveBytes = 7;
    a.fileMinutes = kMaxFileMinutes;
    const PlainInt rate = g.perCameraKbps;
    const PlainInt usable = Plain(kMaxRetentionBytes);
    // F in 1/(10,000 x 110,000) byte: (usable x 1 / 10,000) x 10,000 - slack x 110,000 x 10,000.
    const PlainInt slack = rate * 125 * 60 * kMaxFileMinutes * kMaxGroupCameras;
    const PlainInt footageTimes = usable * 1 * 10'000 / 10'000 - slack * 110'000;  // x 110,000
    const PlainInt daySite = rate * 125 * 86'400 * kMaxGroupCameras;               // bytes
    const std::vector<RetentionGroup> one{g};
    SiteRetention r = ComputeRetention(one, a);
    ASSERT_EQ(r.status, RetentionStatus::Ok);
    EXPECT_EQ(Text(Plain(r.footageBytes)), Text(footageTimes / 110'000));
    EXPECT_EQ(Text(Plain(r.cutoff->seconds)), Text(footageTimes * 86'400 / (daySite * 110'000)));
    // Under quota the one group shares it all, the same cut-off, through the long products.
    a.policy = WhenFull::Quota;
    const SiteRetention q = ComputeRetention(one, a);
    ASSERT_EQ(q.status, RetentionStatus::Ok);
    EXPECT_EQ(q.groups[0].daysHeld, r.groups[0].daysHeld);
    EXPECT_EQ(q.fullOn, r.fullOn);
    EXPECT_EQ(FillText(q.fill), FillText(r.fill));
    // Beside a slightly different group the shares take proportions whose days on the fill
    // need denominators past 2^125: the fill is reported as not given, the days held are.
    RetentionGroup shorter = g;
    shorter.days = kMaxGroupDays - 2;
    shorter.perCameraKbps = g.perCameraKbps - 1;
    shorter.cameras = kMaxGroupCameras - 1;
    const std::vector<RetentionGroup> two{g, shorter};
    const SiteRetention split = ComputeRetention(two, a);
    ASSERT_EQ(split.status, RetentionStatus::Ok);
    EXPECT_FALSE(split.fillValid);
    EXPECT_TRUE(split.fill.empty());
    ASSERT_EQ(split.groups.size(), 2u);
    EXPECT_TRUE(split.groups[0].isShort);
    // Past 2^92 parts a day across the site, retention is refused rather than wrapped:
    // each such group records about 2^75.2.
    const std::vector<RetentionGroup> many(120'000, g);
    a.policy = WhenFull::Overwrite;
    EXPECT_EQ(ComputeRetention(many, a).status, RetentionStatus::SiteTooLarge);
    const std::vector<RetentionGroup> fewer(100'000, g);
    a.fileMinutes = 0;
    a.reserveBytes = 0;
    a.reserveHundredths = 0;
    a.overheadHundredths = 0;
    r = ComputeRetention(fewer, a);
    ASSERT_EQ(r.status, RetentionStatus::Ok);
    EXPECT_EQ(Text(Plain(r.cutoff->seconds)), Text(usable * 86'400 / (daySite * 100'000)));
}

// Identical cameras in groups of very different sizes, no quotas: each camera's share is
// its part of the whole, so Quota holds exactly what Overwrite does. Large enough that the
// shares go through the long products.
TEST(Retention, ProportionalSharesMatchOverwrite) {
    RetentionGroup g;
    g.perCameraKbps = 123'457;
    g.mode = RecordMode::Continuous;
    g.eventHundredths = 1234;
    g.hoursHundredths = 1999;
    g.days = 1'000'003;
    g.eventDays = 3'000'017;
    std::vector<RetentionGroup> groups;
    for (const std::int64_t cameras : {std::int64_t{1}, std::int64_t{7}, kMaxGroupCameras}) {
        g.cameras = cameras;
        groups.push_back(g);
    }
    RetentionArray a = Array(WideInt{123'456'789'012'345} * 1'000'000'007);
    a.overheadHundredths = 777;
    a.reserveHundredths = 333;
    a.fileMinutes = 17;
    for (const std::int64_t scale : {1, 100, 8000}) {
        a.usableBytes = WideInt{123'456'789'012'345} * 1'000'000'007 * scale;
        const SiteRetention over = ComputeRetention(groups, a);
        a.policy = WhenFull::Quota;
        const SiteRetention quota = ComputeRetention(groups, a);
        a.policy = WhenFull::Overwrite;
        ASSERT_EQ(quota.status, RetentionStatus::Ok);
        ASSERT_TRUE(quota.fillValid);
        for (std::size_t i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(Held(quota.groups[i]), Held(over.groups[i])) << scale;
        }
        EXPECT_EQ(Days(quota.fullOn), Days(over.fullOn)) << scale;
        EXPECT_EQ(FillText(quota.fill), FillText(over.fill)) << scale;
    }
}

}  // namespace
}  // namespace ovalith::site
