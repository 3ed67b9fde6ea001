#include "measure/window_stats.h"

#include <algorithm>
#include <limits>

#include "measure/measure_limits.h"

namespace ovalith::measure {

namespace {

// Bounds that keep every product below 2^127: time bases are an int fraction, windows at
// most a day, a packet at most an int's bytes (what a demuxer gives).
constexpr std::int64_t kMaxTimeBase = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMaxPacketBytes = std::numeric_limits<std::int32_t>::max();

std::int64_t Narrow(WideInt value) { return SaturateTo<std::int64_t>(value); }

WideInt CeilDiv(WideInt a, WideInt b) { return (a + b - 1) / b; }

// floor(a x p / (c x q)) for 0 <= a <= c, c > 0, q > 0, p < 2^78, q < 2^49: p / q is split
// into whole and fraction so that no product passes 2^112.
WideInt ScaledShare(WideInt a, WideInt c, WideInt p, WideInt q) {
    const WideInt whole = p / q;
    const WideInt fraction = p % q;
    const WideInt first = a * whole;
    return first / c + ((first % c) * q + a * fraction) / (c * q);
}

}  // namespace

WindowStats::WindowStats(std::int64_t timeBaseNum, std::int64_t timeBaseDen,
                         std::int64_t windowSeconds, std::optional<std::int64_t> limitSeconds)
    : m_num(std::clamp<std::int64_t>(timeBaseNum, 1, kMaxTimeBase)),
      m_den(std::clamp<std::int64_t>(timeBaseDen, 1, kMaxTimeBase)),
      m_window(std::clamp<std::int64_t>(windowSeconds, 1, kMaxWindowSeconds)) {
    if (limitSeconds) {
        m_limitSeconds = WideInt{std::max<std::int64_t>(*limitSeconds, 0)};
    }
}

AddResult WindowStats::Add(std::optional<std::int64_t> dts, std::int64_t duration,
                           std::int64_t size, bool key) {
    const WideInt length = std::max<std::int64_t>(duration, 0);
    if (m_started && !m_stamped && dts) {
        // The first time stamp after packets without one: they lie before it by their
        // durations. Moving them all keeps their places in the windows.
        const WideInt shift = *dts - (m_time + m_lastDur);
        m_first += shift;
        m_time += shift;
        m_end += shift;
    }
    const bool wasStamped = m_stamped;
    m_stamped = m_stamped || dts.has_value();
    WideInt time = dts ? WideInt{*dts} - m_offset : WideInt{0};
    WideInt jump = 0;
    if (m_started && !(dts && time >= m_time)) {
        time = m_time + m_lastDur;
    } else if (m_started && wasStamped &&
               (time - (m_time + m_lastDur)) * m_num > WideInt{kMaxGapSeconds} * m_den) {
        jump = time - (m_time + m_lastDur);
        time = m_time + m_lastDur;
    }
    const WideInt first = m_started ? m_first : time;
    const WideInt span = (time - first) * m_num;  // seconds x den
    if (m_limitSeconds && span >= *m_limitSeconds * m_den) {
        return AddResult::PastLimit;
    }
    const WideInt windowTicks = m_den * m_window;
    if ((time + length - first) * m_num >= WideInt{kMaxWindows} * windowTicks) {
        return AddResult::TimeTooLong;
    }
    const auto window = static_cast<std::size_t>(Narrow(span / windowTicks));
    if (m_sums.size() <= window) {
        m_sums.resize(window + 1, 0);
    }
    const std::int64_t bytes = std::clamp<std::int64_t>(size, 0, kMaxPacketBytes);
    m_sums[window] += bytes;
    if (jump > 0) {
        m_offset += jump;
        ++m_jumps;
    }
    m_started = true;
    m_first = first;
    m_time = time;
    m_lastDur = length;
    m_end = m_packets == 0 ? time + length : std::max(m_end, time + length);
    ++m_packets;
    m_bytes += bytes;
    if (key) {
        ++m_keyFrames;
        m_keyBytes += bytes;
        if (m_gopFrames > 0) {
            ++m_closedGops;
            m_closedFrames += m_gopFrames;
            m_longestGop = std::max(m_longestGop, m_gopFrames);
        }
        m_gopFrames = 1;
    } else if (m_gopFrames > 0) {
        ++m_gopFrames;
    }
    return AddResult::Added;
}

std::int64_t WindowStats::DurationMs() const {
    return m_started ? Narrow((m_end - m_first) * m_num * 1000 / m_den) : 0;
}

StreamFigures WindowStats::Figures() const {
    StreamFigures f;
    f.packets = m_packets;
    f.bytes = m_bytes;
    f.keyFrames = m_keyFrames;
    f.windowSeconds = m_window;
    f.durationMs = DurationMs();
    f.jumps = m_jumps;
    f.skippedMs = Narrow(m_offset * m_num * 1000 / m_den);
    if (m_closedGops > 0) {
        f.gops = m_closedGops;
        f.gopMeanX100 = m_closedFrames * 100 / m_closedGops;
        f.gopLongest = m_longestGop;
    } else if (m_gopFrames > 0) {
        f.gops = 1;
        f.gopMeanX100 = m_gopFrames * 100;
        f.gopLongest = m_gopFrames;
    }
    if (m_bytes > 0) {
        f.keyShareX100 = Narrow(WideInt{m_keyBytes} * 10000 / m_bytes);
    }
    const WideInt ticks = m_started ? (m_end - m_first) * m_num : WideInt{0};  // seconds x den
    if (ticks == 0) {
        return f;  // no time has passed: no rate
    }
    const WideInt bits = WideInt{m_bytes} * 8 * m_den;
    f.meanBps = Narrow(bits / ticks);
    f.meanKbps = Narrow(CeilDiv(bits, ticks * 1000));
    f.fpsX100 = Narrow(WideInt{m_packets} * 100 * m_den / ticks);
    const WideInt windowTicks = m_den * m_window;
    const std::int64_t full = Narrow(ticks / windowTicks);
    if (full == 0) {
        // Shorter than one window: the one window is the whole stream.
        f.windows = 1;
        f.peakBps = f.p95Bps = f.meanBps;
        f.peakKbps = f.p95Kbps = f.meanKbps;
        f.peakOverMeanX100 = m_bytes > 0 ? 100 : 0;
        return f;
    }
    // Only whole windows: a trailing part of one would understate its rate.
    f.wholeWindows = true;
    f.windows = full;
    std::vector<std::int64_t> sums(static_cast<std::size_t>(full), 0);
    std::copy_n(m_sums.begin(), std::min(m_sums.size(), sums.size()), sums.begin());
    const std::int64_t peak = *std::max_element(sums.begin(), sums.end());
    const std::int64_t p95 = NearestRank(sums, 95);
    f.peakBps = Narrow(WideInt{peak} * 8 / m_window);
    f.peakKbps = Narrow(CeilDiv(WideInt{peak} * 8, WideInt{m_window} * 1000));
    f.p95Bps = Narrow(WideInt{p95} * 8 / m_window);
    f.p95Kbps = Narrow(CeilDiv(WideInt{p95} * 8, WideInt{m_window} * 1000));
    if (m_bytes > 0) {
        // (peak x 8 / window) / (bytes x 8 x den / ticks) in hundredths.
        f.peakOverMeanX100 = Narrow(ScaledShare(peak, m_bytes, ticks * 100, windowTicks));
    }
    return f;
}

std::int64_t NearestRank(std::vector<std::int64_t>& values, int percent) {
    if (values.empty()) {
        return 0;
    }
    const auto n = static_cast<std::int64_t>(values.size());
    const std::int64_t rank = std::max<std::int64_t>((percent * n + 99) / 100, 1);
    const auto at = values.begin() + (rank - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace ovalith::measure
