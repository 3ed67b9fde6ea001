#pragma once
// A plain second reading of a stream's packets for the measurement tests: every packet
// kept, times listed, windows in a map, sorted in full. Slow and simple on purpose, so
// that it shares nothing with the measuring code but the definitions.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "measure/measure_result.h"
#include "measure/window_stats.h"

namespace ovalith::test {

/// One packet as a demuxer (or ffprobe -show_packets) gives it.
struct RefPacket {
    std::optional<std::int64_t> dts;  ///< decode time stamp, absent when unknown
    std::int64_t duration = 0;        ///< time-base units
    std::int64_t size = 0;            ///< bytes
    bool key = false;                 ///< key-frame flag
};

__extension__ typedef __int128 RefWide;

/// The figures of `packets` in time base num/den with windows of `window` seconds, the
/// packets from `limit` seconds after the first left out when a limit is given.
inline measure::StreamFigures ReferenceFigures(const std::vector<RefPacket>& packets,
                                               std::int64_t num, std::int64_t den,
                                               std::int64_t window,
                                               std::optional<std::int64_t> limit = {}) {
    measure::StreamFigures f;
    f.windowSeconds = window;
    // The first packet's time: packets before the first time stamp lie before it by their
    // durations; with no stamp at all, 0.
    RefWide origin = 0;
    const auto stamped =
        std::find_if(packets.begin(), packets.end(), [](const RefPacket& p) { return p.dts; });
    if (stamped != packets.end()) {
        origin = *stamped->dts;
        for (auto p = packets.begin(); p != stamped; ++p) {
            origin -= std::max<std::int64_t>(p->duration, 0);
        }
    }
    // A stamp more than kMaxGapSeconds after the previous packet's end is a jump: the packet
    // follows that end, and every later stamp is moved back by the jumps so far.
    std::vector<RefWide> times;
    std::vector<RefPacket> kept;
    RefWide skipped = 0;
    bool anyStamp = false;  // a kept packet had a stamp
    for (const RefPacket& p : packets) {
        RefWide t = times.empty() ? origin : (p.dts ? *p.dts - skipped : 0);
        RefWide jump = 0;
        if (!times.empty()) {
            const RefWide end = times.back() + std::max<std::int64_t>(kept.back().duration, 0);
            if (!p.dts || t < times.back()) {
                t = end;
            } else if (anyStamp && (t - end) * num > RefWide{measure::kMaxGapSeconds} * den) {
                jump = t - end;
                t = end;
            }
        }
        if (limit && !times.empty() && (t - times.front()) * num >= RefWide{*limit} * den) {
            break;
        }
        times.push_back(t);
        kept.push_back(p);
        skipped += jump;
        f.jumps += jump > 0 ? 1 : 0;
        anyStamp = anyStamp || p.dts.has_value();
    }
    f.skippedMs = static_cast<std::int64_t>(skipped * num * 1000 / den);
    if (kept.empty()) {
        return f;
    }
    RefWide end = times.front();
    std::map<RefWide, std::int64_t> sums;
    std::vector<int> keyFlags;
    std::int64_t keyBytes = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        end = std::max(end, times[i] + std::max<std::int64_t>(kept[i].duration, 0));
        sums[(times[i] - times.front()) * num / (RefWide{den} * window)] += kept[i].size;
        f.bytes += kept[i].size;
        keyBytes += kept[i].key ? kept[i].size : 0;
        f.keyFrames += kept[i].key ? 1 : 0;
        keyFlags.push_back(kept[i].key ? 1 : 0);
    }
    f.packets = static_cast<std::int64_t>(kept.size());
    const RefWide ticks = (end - times.front()) * num;
    f.durationMs = static_cast<std::int64_t>(ticks * 1000 / den);
    if (f.bytes > 0) {
        f.keyShareX100 = static_cast<std::int64_t>(RefWide{keyBytes} * 10000 / f.bytes);
    }
    // GOPs: runs from one key frame to the next.
    std::vector<std::int64_t> gops;
    std::int64_t run = 0;
    for (int key : keyFlags) {
        if (key) {
            if (run > 0) {
                gops.push_back(run);
            }
            run = 1;
        } else if (run > 0) {
            ++run;
        }
    }
    if (gops.empty() && run > 0) {
        gops.push_back(run);
    }
    if (!gops.empty()) {
        std::int64_t total = 0;
        for (std::int64_t g : gops) {
            total += g;
        }
        f.gops = static_cast<std::int64_t>(gops.size());
        f.gopMeanX100 = total * 100 / f.gops;
        f.gopLongest = *std::max_element(gops.begin(), gops.end());
    }
    if (ticks == 0) {
        return f;
    }
    const RefWide bits = RefWide{f.bytes} * 8 * den;
    f.meanBps = static_cast<std::int64_t>(bits / ticks);
    f.meanKbps = static_cast<std::int64_t>((bits + ticks * 1000 - 1) / (ticks * 1000));
    f.fpsX100 = static_cast<std::int64_t>(RefWide{f.packets} * 100 * den / ticks);
    const auto full = static_cast<std::int64_t>(ticks / (RefWide{den} * window));
    if (full == 0) {
        f.windows = 1;
        f.peakBps = f.p95Bps = f.meanBps;
        f.peakKbps = f.p95Kbps = f.meanKbps;
        f.peakOverMeanX100 = f.bytes > 0 ? 100 : 0;
        return f;
    }
    f.wholeWindows = true;
    f.windows = full;
    std::vector<std::int64_t> list;
    for (std::int64_t k = 0; k < full; ++k) {
        const auto found = sums.find(k);
        list.push_back(found == sums.end() ? 0 : found->second);
    }
    std::sort(list.begin(), list.end());
    const std::int64_t peak = list.back();
    std::size_t rank = static_cast<std::size_t>((95 * full + 99) / 100);
    const std::int64_t p95 = list[std::max<std::size_t>(rank, 1) - 1];
    f.peakBps = peak * 8 / window;
    f.peakKbps = (peak * 8 + window * 1000 - 1) / (window * 1000);
    f.p95Bps = p95 * 8 / window;
    f.p95Kbps = (p95 * 8 + window * 1000 - 1) / (window * 1000);
    if (f.bytes > 0) {
        f.peakOverMeanX100 = static_cast<std::int64_t>(RefWide{peak} * ticks * 100 /
                                                       (RefWide{window} * den * f.bytes));
    }
    return f;
}

}  // namespace ovalith::test
