#include "core/bitrate_tables.h"

namespace ovalith {

// clang-format off
const BitrateTable kBitrateH264 = {
    64,   192,  384,  512,  768,  1024,  // CIF
    512,  768,  1024, 1536, 2048, 2560,  // D1
    1024, 1536, 2048, 2560, 3072, 4096,  // 720P
    1024, 1536, 2048, 3072, 4096, 5120,  // 1080N
    1024, 1536, 2048, 3072, 4096, 5120,  // 960p
    1024, 2048, 3072, 4096, 6144, 8192,  // 1080P
    1024, 2048, 3072, 4096, 6144, 8192,  // 3M
    1024, 2048, 3072, 4096, 6144, 8192,  // 4M
    1024, 2048, 3072, 4096, 6144, 8192,  // 5M
    1024, 2048, 3072, 4096, 6144, 8192,  // 6M
    1024, 2048, 3072, 4096, 6144, 8192,  // 8M
};

// Row 0 really does fall from High (512) to Higher (499); the values are kept as shipped.
const BitrateTable kBitrateH265 = {
    41,   124,  249,  512,  499,  665,   // CIF
    332,  499,  665,  998,  1331, 1664,  // D1
    665,  998,  1331, 1664, 1996, 2662,  // 720P
    665,  998,  1331, 1664, 1996, 2662,  // 1080N
    665,  998,  1331, 1664, 1996, 2662,  // 960p
    665,  1331, 1996, 2662, 3993, 5324,  // 1080P
    998,  1996, 2662, 3993, 5324, 6656,  // 3M
    998,  1996, 2662, 3993, 5324, 6656,  // 4M
    998,  1996, 2662, 3993, 5324, 6656,  // 5M
    1024, 2048, 3072, 4096, 6144, 8192,  // 6M
    1024, 2048, 3072, 4096, 6144, 8192,  // 8M
};
// clang-format on

std::int32_t BitrateFor(EncodeMode mode, std::int32_t row, std::int32_t column) {
    // The lists never produce such indices, but a dialog with no selection reports -1;
    // answering 0 keeps every lookup inside the table.
    if (row < 0 || row >= kResolutionRows || column < 0 || column >= kQualityColumns) {
        return 0;
    }
    const BitrateTable& table = mode == EncodeMode::H264 ? kBitrateH264 : kBitrateH265;
    return table[static_cast<std::size_t>(row * kQualityColumns + column)];
}

}  // namespace ovalith
