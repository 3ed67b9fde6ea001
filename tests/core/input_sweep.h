// Sweeps of the calculator's inputs: every combination of the values given for each.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "core/capacity.h"

namespace ovalith::test {

/// The values a sweep takes for each of the calculator's inputs.
struct InputAxes {
    std::span<const std::int32_t> mode, standard, row, column, cameras, fps, days, gop;
};

/// first, first + 1, ..., last.
inline std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> values;
    for (std::int32_t v = first; v <= last; ++v) {
        values.push_back(v);
    }
    return values;
}

/// Calls check with the inputs of every combination of the axes' values, the GOP varying
/// fastest. Stops at the first fatal failure, so that a failed ASSERT in check ends the
/// sweep as it ends a test.
template <typename Check>
void ForEachInputs(const InputAxes& axes, Check check) {
    for (std::int32_t mode : axes.mode) {
        for (std::int32_t standard : axes.standard) {
            for (std::int32_t row : axes.row) {
                for (std::int32_t column : axes.column) {
                    for (std::int32_t cameras : axes.cameras) {
                        for (std::int32_t fps : axes.fps) {
                            for (std::int32_t days : axes.days) {
                                for (std::int32_t gop : axes.gop) {
                                    check(CapacityInputs{static_cast<EncodeMode>(mode),
                                                         static_cast<VideoStandard>(standard), row,
                                                         column, cameras, fps, days, gop});
                                    if (::testing::Test::HasFatalFailure()) {
                                        return;
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace ovalith::test
