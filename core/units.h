#pragma once
// The units every figure is given in, each defined once: decimal kbit, GB and TB, binary
// TiB, the seconds of an hour and a day, and the scale of hundredths in which percents are
// kept. The dialog's formula and the site arithmetic both take them from here.

#include <cstdint>

namespace ovalith::site {

/// Bytes in one kbit of 1000 bits.
inline constexpr std::int64_t kBytesPerKbit = 125;
/// Seconds in an hour.
inline constexpr std::int64_t kSecondsPerHour = 3'600;
/// Seconds in a day.
inline constexpr std::int64_t kSecondsPerDay = 24 * kSecondsPerHour;
/// A gigabyte, bytes.
inline constexpr std::int64_t kGB = 1'000'000'000;
/// A terabyte, bytes.
inline constexpr std::int64_t kTB = 1'000 * kGB;
/// A tebibyte, bytes.
inline constexpr std::int64_t kTiB = std::int64_t{1} << 40;
/// 100 %, in the hundredths of a percent in which shares are kept.
inline constexpr std::int32_t kWholeHundredths = 10'000;

}  // namespace ovalith::site
