// Feeds arbitrary bytes to the plan reader as a plan file. The first byte picks
// the report options so that CSV, JSON, disk days and --gop are all reached.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "planning/output/plan.h"

using namespace ovalith::planning;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t flags = data[0];
    PlanOptions options;
    options.json = (flags & 1) != 0;
    if ((flags & 2) != 0) {
        options.diskGb = (flags & 4) != 0 ? 0 : 1'000'000'000'000'000;
    }
    if ((flags & 8) != 0) {
        options.gop = (flags & 16) != 0 ? "30" : "x";
    }
    const std::string_view plan(reinterpret_cast<const char*>(data + 1), size - 1);
    // A short line limit and tiny reads reach the chunk and length boundaries quickly.
    const std::size_t maxLine = (flags & 32) != 0 ? 16 : 4096;
    LineReader lines(MemorySource(plan), maxLine);
    OutputBuffer out(nullptr);
    const std::string problem = RunPlan(lines, "fuzz.csv", options, out);
    (void)problem;
    return 0;
}
