#pragma once
// The arithmetic of a bitrate measurement, free of any media library: packets (time stamp,
// duration, size, key flag) go in one at a time; out come the stream's exact figures. Memory
// is one sum per window of the measurement, never one entry per packet.
//
// Time of a packet: its decode time stamp when it has one that does not go back in time;
// otherwise the previous packet's time plus that packet's duration (raw streams carry no
// time stamps, and a stamp that jumps backwards is not trusted). A stamp more than
// kMaxGapSeconds after the end of the packet before it is a jump over time that was not
// recorded (a recorder joining two recordings, a clock set forward): the packet follows the
// one before it directly, and so does the rest of the stream, its stamps moved back by the
// jump; the jumps and the time they skip are counted. Packets before the first
// time stamp lie before it by their durations (a live stream's first packets may come
// before its clock is known). Duration of the stream:
// from the first packet's time to the latest end (time + duration) of any packet. Window k
// holds the packets whose time lies in [k, k+1) x window seconds after the first packet's.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/wide_int.h"
#include "measure/measure_limits.h"
#include "measure/measure_result.h"

namespace ovalith::measure {

/// Most windows one measurement keeps (32 MB of sums); time stamps that would need more
/// are refused as broken.
inline constexpr std::int64_t kMaxWindows = std::int64_t{1} << 22;

/// What became of a packet offered to WindowStats::Add.
enum class AddResult {
    Added,        ///< counted
    PastLimit,    ///< at or after the time limit: not counted, the measurement is over
    TimeTooLong,  ///< its time lies beyond kMaxWindows windows: not counted
};

/// Accumulates one stream's packets into its figures.
class WindowStats {
public:
    /// A stream whose time stamps count `timeBaseNum`/`timeBaseDen` seconds (both > 0),
    /// measured in windows of `windowSeconds` (> 0); packets from `limitSeconds` after the
    /// first one on are refused when a limit is given.
    WindowStats(std::int64_t timeBaseNum, std::int64_t timeBaseDen, std::int64_t windowSeconds,
                std::optional<std::int64_t> limitSeconds = std::nullopt);

    /// Offers one packet: its decode time stamp (in time-base units, absent when unknown),
    /// duration (time-base units; negative counts as 0), size in bytes (negative counts as
    /// 0) and key-frame flag.
    AddResult Add(std::optional<std::int64_t> dts, std::int64_t duration, std::int64_t size,
                  bool key);

    /// Packets counted so far.
    std::int64_t Packets() const { return m_packets; }

    /// Milliseconds from the first packet's time to the latest packet end (rounded down).
    std::int64_t DurationMs() const;

    /// The figures of the packets counted so far.
    StreamFigures Figures() const;

private:
    WideInt m_num;
    WideInt m_den;
    std::int64_t m_window;
    std::optional<WideInt> m_limitSeconds;
    bool m_started = false;
    bool m_stamped = false;  // a packet with a time stamp was offered
    WideInt m_first = 0;     // time of the first packet
    WideInt m_time = 0;      // time of the last packet
    WideInt m_lastDur = 0;   // duration of the last packet
    WideInt m_end = 0;       // latest packet end
    WideInt m_offset = 0;    // the jumps so far: subtracted from every later time stamp
    std::int64_t m_jumps = 0;
    std::int64_t m_packets = 0;
    std::int64_t m_bytes = 0;
    std::int64_t m_keyFrames = 0;
    std::int64_t m_keyBytes = 0;
    std::int64_t m_gopFrames = 0;      // frames in the GOP being counted, 0 before any key frame
    std::int64_t m_closedGops = 0;     // GOPs followed by a key frame
    std::int64_t m_closedFrames = 0;   // frames in those
    std::int64_t m_longestGop = 0;     // longest of those
    std::vector<std::int64_t> m_sums;  // bytes per window
};

/// The entry at nearest rank `percent` of `values` (ceil(percent x n / 100), at least 1),
/// 0 for none; `values` is reordered.
std::int64_t NearestRank(std::vector<std::int64_t>& values, int percent);

}  // namespace ovalith::measure
