// A second, plain implementation of the calculator's figures for tests to compare the
// code with: the bitrate table typed in again from the published table (as the awk
// baselines in bench/plan have it), the frame-rate formula as written, and storage in
// 128-bit integers (kbit/s x 125 bytes x seconds). Nothing here calls the code under test.
#pragma once

#include <cstdint>
#include <string>

namespace ovalith::test {

/// The compiler's own 128-bit integer, whatever the code under test uses for its wide type.
__extension__ typedef __int128 PlainInt;

/// Decimal digits of a non-negative integer: a PlainInt, or the code's own wide type,
/// whichever gives % and / by 10.
template <typename Int>
std::string DecimalText(Int value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

/// kbit/s of one camera at the reference frame rate, by resolution row (CIF, D1, 720P,
/// 1080N, 960P, 1080P, 3M, 4M, 5M, 6M, 8M) and quality column (lower .. highest).
inline constexpr std::int64_t kPlainH264[11][6] = {
    {64, 192, 384, 512, 768, 1024},       {512, 768, 1024, 1536, 2048, 2560},
    {1024, 1536, 2048, 2560, 3072, 4096}, {1024, 1536, 2048, 3072, 4096, 5120},
    {1024, 1536, 2048, 3072, 4096, 5120}, {1024, 2048, 3072, 4096, 6144, 8192},
    {1024, 2048, 3072, 4096, 6144, 8192}, {1024, 2048, 3072, 4096, 6144, 8192},
    {1024, 2048, 3072, 4096, 6144, 8192}, {1024, 2048, 3072, 4096, 6144, 8192},
    {1024, 2048, 3072, 4096, 6144, 8192},
};
inline constexpr std::int64_t kPlainH265[11][6] = {
    {41, 124, 249, 512, 499, 665},        {332, 499, 665, 998, 1331, 1664},
    {665, 998, 1331, 1664, 1996, 2662},   {665, 998, 1331, 1664, 1996, 2662},
    {665, 998, 1331, 1664, 1996, 2662},   {665, 1331, 1996, 2662, 3993, 5324},
    {998, 1996, 2662, 3993, 5324, 6656},  {998, 1996, 2662, 3993, 5324, 6656},
    {998, 1996, 2662, 3993, 5324, 6656},  {1024, 2048, 3072, 4096, 6144, 8192},
    {1024, 2048, 3072, 4096, 6144, 8192},
};

/// The table's rate; h265 is false for H.264.
constexpr std::int64_t PlainRate(bool h265, int row, int column) {
    return h265 ? kPlainH265[row][column] : kPlainH264[row][column];
}

/// One camera's kbit/s at `fps` frames a second with a key frame every `gop` seconds,
/// against the standard's reference rate (25 for PAL, 30 for NTSC): the table rate times
/// (fps x gop + 10) / (reference x gop + 10), truncated. gop >= 0.
constexpr std::int64_t PlainPerCamera(bool h265, bool ntsc, int row, int column, std::int64_t fps,
                                      std::int64_t gop) {
    const std::int64_t reference = ntsc ? 30 : 25;
    return (fps * gop + 10) * PlainRate(h265, row, column) / (reference * gop + 10);
}

/// Whole GB (10^9 bytes) that `totalKbps` fills in `days` days of 86,400 s, rounded down;
/// both non-negative.
constexpr PlainInt PlainStorageGB(std::int64_t totalKbps, std::int64_t days) {
    return static_cast<PlainInt>(totalKbps) * 125 * 86400 * days / 1'000'000'000;
}

}  // namespace ovalith::test
