// Measuring a large recording: ovalith-calc --measure against ffprobe -show_packets piped
// into awk computing the same mean and busiest 60 s window (packets.awk), on the same
// file, alternating which runs first; every timed pair must agree on both figures, so the
// reported speed-up comes from one run. Peak memory of both by GNU time, and of
// ovalith-calc on the small clip the recording repeats, to show it does not grow with
// the recording. The recording has --mb=N megabytes (default 1000), made once by ffmpeg
// into the build tree, in H.264 and in H.265 (both counted from the MP4 index, H.264's key
// flags from each frame's first bytes).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/common/bench_run.h"
#include "bench/plan/run_program.h"

namespace {

namespace fs = std::filesystem;
using ovalith::bench::PeakMemoryKb;
using ovalith::bench::RunTo;
using ovalith::bench::Slurp;

long g_mb = 1000;

// One recording and the clip it repeats.
struct Recording {
    std::string codec;     // the name in file names: "h264" or "h265"
    std::string encoder;   // ffmpeg's options making the clip's video
    fs::path seed;         // the clip
    fs::path file;         // the recording
    std::string timeBase;  // "num/den" of the video stream
};
Recording g_recordings[] = {
    {"h264",
     "-c:v libx264 -preset ultrafast -g 50 -b:v 6M -minrate 6M -maxrate 6M -bufsize 3M",
     {},
     {},
     {}},
    {"h265",
     "-c:v libx265 -preset ultrafast -x265-params log-level=error -g 50 -b:v 6M -maxrate 6M "
     "-bufsize 3M -tag:v hvc1",
     {},
     {},
     {}},
};

bool Shell(const std::string& command) {
    return RunTo({"sh", "-c", command}, "/dev/null").status == 0;
}

// Makes `path` by `command` writing to a temporary name: whole or not at all.
bool MakeOnce(const fs::path& path, const std::string& command) {
    if (fs::exists(path)) {
        return true;
    }
    const fs::path temporary = path.string() + ".part.mp4";
    const bool made = Shell(command + " '" + temporary.string() + "'");
    std::error_code error;
    if (made) {
        fs::rename(temporary, path, error);
    }
    fs::remove(temporary, error);
    return made && !error;
}

// A 10 s clip of about 6 MB, repeated as often as the size asks with its time stamps
// running on.
bool MakeRecording(Recording& r) {
    const fs::path dir = OVALITH_BENCH_DATA_DIR;
    fs::create_directories(dir);
    const std::string prefix = r.codec == "h264" ? "measure-" : "measure-" + r.codec + "-";
    r.seed = dir / (prefix + "seed.mp4");
    r.file = dir / (prefix + std::to_string(g_mb) + "mb.mp4");
    if (!MakeOnce(r.seed,
                  "ffmpeg -nostdin -v error -y -f lavfi -i testsrc2=size=640x360:rate=25:"
                  "duration=10 " +
                      r.encoder)) {
        return false;
    }
    const auto seedBytes = static_cast<long>(fs::file_size(r.seed));
    const long loops = std::max(1L, (g_mb * 1'000'000 + seedBytes - 1) / seedBytes);
    if (!MakeOnce(r.file, "ffmpeg -nostdin -v error -y -stream_loop " + std::to_string(loops - 1) +
                              " -i '" + r.seed.string() + "' -c copy")) {
        return false;
    }
    const fs::path base = dir / (prefix + "time-base.txt");
    if (!Shell("ffprobe -v error -select_streams v:0 -show_entries stream=time_base -of "
               "csv=p=0 '" +
               r.file.string() + "' > '" + base.string() + "'")) {
        return false;
    }
    std::istringstream(Slurp(base)) >> r.timeBase;
    return r.timeBase.find('/') != std::string::npos;
}

std::vector<std::string> CalcCommand(const fs::path& file) {
    return {OVALITH_CALC_PATH, "--measure", file.string()};
}
std::vector<std::string> BaselineCommand(const Recording& r) {
    const std::string num = r.timeBase.substr(0, r.timeBase.find('/'));
    const std::string den = r.timeBase.substr(r.timeBase.find('/') + 1);
    return {"sh", "-c",
            "ffprobe -v error -select_streams v:0 -show_entries packet=dts,duration,size -of "
            "csv=p=0 '" +
                r.file.string() + "' | awk -v num=" + num + " -v den=" + den +
                " -v window=60 -f '" OVALITH_PACKETS_AWK "'"};
}

// The figure on the line starting "  LABEL" of ovalith-calc's report ("  Mean: 6000.123
// kbit/s") as bit/s.
std::string BitsPerSecond(const std::string& report, const std::string& label) {
    const std::size_t line = report.find("  " + label);
    const std::size_t colon = report.find(": ", line);
    if (line == std::string::npos || colon == std::string::npos) {
        return "?";
    }
    std::string value = report.substr(colon + 2);
    value = value.substr(0, value.find(' '));
    const std::size_t point = value.find('.');
    if (point == std::string::npos) {
        return "?";
    }
    value.erase(point, 1);
    return std::to_string(std::stoll(value));
}

// The calc report and the baseline's "mean N\npeak N\n" give the same figures.
bool Agree(const fs::path& calc, const fs::path& baseline) {
    const std::string report = Slurp(calc);
    const std::string expected = "mean " + BitsPerSecond(report, "Mean") + "\npeak " +
                                 BitsPerSecond(report, "Busiest ") + "\n";
    return Slurp(baseline) == expected;
}

void BM_MeasureVsFfprobeAwk(benchmark::State& state, const Recording& r) {
    const fs::path calcOut = r.file.string() + ".calc.txt";
    const fs::path baseOut = r.file.string() + ".awk.txt";
    using Clock = std::chrono::steady_clock;
    const auto timed = [](const std::vector<std::string>& command, const fs::path& out,
                          double& seconds) {
        const auto start = Clock::now();
        const int status = RunTo(command, out.c_str()).status;
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return status;
    };
    double calcSeconds = 0;
    double baseSeconds = 0;
    bool baselineFirst = false;
    for (auto _ : state) {
        double calcRun = 0;
        double baseRun = 0;
        const int early = baselineFirst ? timed(BaselineCommand(r), baseOut, baseRun) : 0;
        const int calc = timed(CalcCommand(r.file), calcOut, calcRun);
        const int late = baselineFirst ? 0 : timed(BaselineCommand(r), baseOut, baseRun);
        baselineFirst = !baselineFirst;
        if (calc != 0 || early != 0 || late != 0) {
            state.SkipWithError("a run failed");
            break;
        }
        if (!Agree(calcOut, baseOut)) {
            state.SkipWithError("ovalith-calc and ffprobe | awk disagree");
            break;
        }
        calcSeconds += calcRun;
        baseSeconds += baseRun;
        state.SetIterationTime(calcRun);
    }
    const fs::path report = r.file.string() + ".time.txt";
    const long calcKb = PeakMemoryKb(CalcCommand(r.file), calcOut.c_str(), report);
    const long seedKb = PeakMemoryKb(CalcCommand(r.seed), calcOut.c_str(), report);
    const long baseKb = PeakMemoryKb(BaselineCommand(r), baseOut.c_str(), report);
    for (const fs::path& p : {calcOut, baseOut, report}) {
        fs::remove(p);
    }
    if (calcSeconds <= 0 || baseSeconds <= 0) {
        return;
    }
    state.counters["mb"] = static_cast<double>(fs::file_size(r.file)) / 1e6;
    state.counters["speedup_over_ffprobe_awk"] = baseSeconds / calcSeconds;
    state.counters["calc_peak_kb"] = static_cast<double>(calcKb);
    state.counters["calc_peak_kb_small_clip"] = static_cast<double>(seedKb);
    state.counters["ffprobe_awk_peak_kb"] = static_cast<double>(baseKb);
}

BENCHMARK_CAPTURE(BM_MeasureVsFfprobeAwk, h264, g_recordings[0])
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MeasureVsFfprobeAwk, h265, g_recordings[1])
    ->UseManualTime()
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mb=", 5) == 0) {
            g_mb = std::max(1L, std::strtol(argv[i] + 5, nullptr, 10));
            for (int j = i; j + 1 < argc; ++j) {
                argv[j] = argv[j + 1];
            }
            --argc;
            --i;
        }
    }
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (!std::all_of(std::begin(g_recordings), std::end(g_recordings), MakeRecording)) {
        std::fputs(
            "measure_bench: cannot make the recording with ffmpeg/ffprobe (scripts/deps.sh "
            "installs them)\n",
            stderr);
        return 1;
    }
    const int status = ovalith::bench::RunBenchmarks();
    benchmark::Shutdown();
    return status;
}
