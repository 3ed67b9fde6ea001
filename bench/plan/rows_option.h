#pragma once
// The plan benchmarks' own option --rows=N: how many rows the plan they write has.

#include <cstdlib>
#include <cstring>

namespace ovalith::bench {

/// Takes every --rows=N out of argv, so that Google Benchmark does not see it, and gives
/// the last N; `rows` when there is none.
inline long TakeRowsOption(int& argc, char** argv, long rows) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0) {
            rows = std::strtol(argv[i] + 7, nullptr, 10);
            for (int j = i; j + 1 < argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            --i;
        }
    }
    return rows;
}

}  // namespace ovalith::bench
