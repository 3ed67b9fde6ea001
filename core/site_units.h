#pragma once
// The rounding rule of every printed site figure, written once: quantities to buy (bytes
// and GB needed, disks, recorders) round up, days round down, and sizes in TB or TiB are
// shown with two decimals, rounded down for what an array holds and up for what is needed.
// Every output format takes its figures from these helpers, so all of them agree.

#include <cstdint>
#include <string>

#include "core/units.h"
#include "core/wide_int.h"

namespace ovalith::site {

/// Direction of a rounding.
enum class Rounding { Down, Up };

/// a / b for a >= 0 and b > 0, rounded as asked.
WideInt Divide(WideInt a, WideInt b, Rounding rounding);

/// Whole bytes of an exact count in 1/kByteParts byte, rounded up.
WideInt BytesUp(WideInt parts);

/// Whole GB (10^9 bytes) to provide for `bytes`, rounded up.
WideInt GBUp(WideInt bytes);

/// `bytes` in hundredths of `unitBytes` (kTB or kTiB; at least 100), rounded as asked.
WideInt HundredthsOf(WideInt bytes, std::int64_t unitBytes, Rounding rounding);

/// Decimal text of a whole number ("-12", "340282366920938463463374607431768211455" fits).
std::string DecimalText(WideInt value);

/// Decimal text of a number of hundredths, with two decimals: 1234 gives "12.34", -5 "-0.05".
std::string HundredthsText(WideInt hundredths);

}  // namespace ovalith::site
