// Start-up lookups in language files: the ~25 lookups of a dialog start on the
// shipped English.lang and on a 10 MB language file, each reported as a ratio
// against reading that 10 MB file raw, measured in the same run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/common/bench_run.h"
#include "platform/executable_path.h"
#include "settings/private_profile.h"

namespace {

using namespace ovalith::ini;

// The keys a dialog start looks up: caption, labels, units, tip, list texts.
const std::vector<std::string> kStartupKeys = {"Ovalith",
                                               "Calc.Calcuate",
                                               "Cancel",
                                               "Calc.EncodeMode",
                                               "H.264",
                                               "Calc.Resolution",
                                               "CIF(352x288)",
                                               "Calc.Quality",
                                               "Normal",
                                               "Calc.Camera num",
                                               "1",
                                               "Calc.Frame Rate",
                                               "25",
                                               "Calc.Days",
                                               "7",
                                               "Calc.Bandwidth",
                                               "384",
                                               "Calc.Percamera",
                                               "Calc.Estimate Storage",
                                               "Calc.GOP",
                                               "2",
                                               "Calc.P/N",
                                               "PAL",
                                               "BPS",
                                               "GB",
                                               "Tip.Info",
                                               "Calc.Language",
                                               "English",
                                               "SimpleChinese"};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A realistic file and a 10 MB one whose real keys come after 10 MB of others.
struct Files {
    std::string dir;
    std::string realistic;
    std::string large;

    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ovalith-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Never fall back to a folder of the user's: it is removed whole afterwards.
            std::perror("profile_bench: cannot make a private temporary folder");
            std::exit(1);
        }
        dir = pattern;
        realistic = std::string(OVALITH_DIST_DIR) + "/English.lang";
        large = dir + "/Large.lang";
        std::string text = "[String]\n";
        for (int i = 0; text.size() < 10'000'000; ++i) {
            text += "Extra.Label " + std::to_string(i) + "=A translated text of ordinary length\n";
        }
        // The real texts come last, in the same section as the filler.
        const std::string english = ReadWhole(realistic);
        text += english.substr(english.find("[String]\n") + 9);
        std::ofstream(large, std::ios::binary) << text;
    }
    ~Files() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

// Nanoseconds of one raw read of the 10 MB file, the best of a few tries.
double RawReadNs() {
    static const double ns = [] {
        double best = 1e30;
        for (int i = 0; i < 5; ++i) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ReadWhole(TheFiles().large));
            const std::chrono::duration<double, std::nano> took =
                std::chrono::steady_clock::now() - start;
            best = std::min(best, took.count());
        }
        return best;
    }();
    return ns;
}

void RunStartup(benchmark::State& state, const std::string& path, bool cold) {
    const double baseline = RawReadNs();
    double total = 0;
    for (auto _ : state) {
        if (cold) FlushProfileCache();
        const auto start = std::chrono::steady_clock::now();
        for (const auto& key : kStartupKeys) {
            benchmark::DoNotOptimize(ReadProfileString("String", key, "", 300, path));
        }
        const std::chrono::duration<double, std::nano> took =
            std::chrono::steady_clock::now() - start;
        total += took.count();
    }
    const double perStartup = total / static_cast<double>(state.iterations());
    state.counters["ms_per_startup"] = perStartup / 1e6;
    state.counters["x_raw_read_10MB"] = perStartup / baseline;
}

// A new process, as at a real start: nothing cached, no memory reused. The
// child times its own lookups and reports them through a pipe.
void BM_Startup10MBNewProcess(benchmark::State& state) {
    const double baseline = RawReadNs();
    double total = 0;
    for (auto _ : state) {
        const std::string command =
            ovalith::platform::ExecutablePath() + " --startup-lookups " + TheFiles().large;
        FILE* child = ::popen(command.c_str(), "r");
        double ns = 0;
        if (child == nullptr || std::fscanf(child, "%lf", &ns) != 1)
            state.SkipWithError("no child");
        if (child != nullptr) ::pclose(child);
        state.SetIterationTime(ns / 1e9);
        total += ns;
    }
    const double perStartup = total / static_cast<double>(state.iterations());
    state.counters["ms_per_startup"] = perStartup / 1e6;
    state.counters["x_raw_read_10MB"] = perStartup / baseline;
}

void BM_RawRead10MB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadWhole(TheFiles().large));
    state.counters["x_raw_read_10MB"] = 1.0;
}

void BM_StartupRealistic(benchmark::State& state) { RunStartup(state, TheFiles().realistic, true); }

void BM_Startup10MBCold(benchmark::State& state) { RunStartup(state, TheFiles().large, true); }

void BM_Startup10MBWarm(benchmark::State& state) { RunStartup(state, TheFiles().large, false); }

BENCHMARK(BM_RawRead10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupRealistic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup10MBCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup10MBWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Startup10MBNewProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The child side of BM_Startup10MBNewProcess: prints the nanoseconds its
// start-up lookups took.
int StartupChild(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    for (const auto& key : kStartupKeys) {
        benchmark::DoNotOptimize(ReadProfileString("String", key, "", 300, path));
    }
    const std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    std::printf("%.0f\n", took.count());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--startup-lookups") return StartupChild(argv[2]);
    benchmark::Initialize(&argc, argv);
    const int status = ovalith::bench::RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
