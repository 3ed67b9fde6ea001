// Feeds arbitrary packet streams to the measurement arithmetic and checks every figure
// against the plain reference reading of the tests. The first three bytes pick the time
// base, the window and the time limit; then each 8 bytes are one packet: a time step (or
// none, or a step back), duration, size and key flag, within a camera's ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "measure/window_stats.h"
#include "tests/measure/reference_figures.h"

using ovalith::measure::AddResult;
using ovalith::measure::WindowStats;
using ovalith::test::RefPacket;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    static const std::int64_t kBases[][2] = {{1, 90000},   {1, 1000}, {1, 25},  {1001, 30000},
                                             {1, 1200000}, {1, 50},   {1, 600}, {1, 48000}};
    const auto& base = kBases[data[0] % 8];
    const std::int64_t window = 1 + data[1] % 8;
    const std::optional<std::int64_t> limit =
        data[2] < 128 ? std::nullopt : std::optional<std::int64_t>(1 + data[2] % 16);
    std::vector<RefPacket> packets;
    std::int64_t dts = 0;
    for (std::size_t at = 3; at + 8 <= size; at += 8) {
        const std::uint8_t* p = data + at;
        const auto step = static_cast<std::int16_t>(p[0] | p[1] << 8);
        RefPacket packet;
        dts += step;
        if ((p[2] & 3) != 0) {
            packet.dts = dts;
        }
        packet.key = (p[2] & 4) != 0;
        packet.duration = static_cast<std::int16_t>(p[3] | p[4] << 8);  // negative too
        packet.size = p[5] | p[6] << 8 | (p[7] & 0x7f) << 16;
        packets.push_back(packet);
    }
    WindowStats stats(base[0], base[1], window, limit);
    for (const RefPacket& p : packets) {
        const AddResult added = stats.Add(p.dts, p.duration, p.size, p.key);
        if (added == AddResult::TimeTooLong) {
            std::abort();  // cannot happen within these ranges
        }
        if (added == AddResult::PastLimit) {
            break;
        }
    }
    if (!(stats.Figures() ==
          ovalith::test::ReferenceFigures(packets, base[0], base[1], window, limit))) {
        std::abort();
    }
    return 0;
}
