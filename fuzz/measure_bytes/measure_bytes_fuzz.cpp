// Feeds arbitrary bytes to the demuxers as a recording: whatever they hold, the
// measurement ends with figures or an error, never a crash. The first byte picks the
// window, and whether only the first seconds are measured.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "measure/measure_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    ovalith::measure::MeasureOptions options;
    options.windowSeconds = 1 + data[0] % 4;
    if ((data[0] & 0x80) != 0) {
        options.seconds = 1 + (data[0] >> 4 & 3);
    }
    const ovalith::measure::SourceResult result =
        ovalith::measure::MeasureBytes(std::span(data + 1, size - 1), "fuzz", options);
    // Either an error or a video stream with its figures, never both or neither.
    if (result.error.empty() == result.video.empty()) {
        std::abort();
    }
    return 0;
}
