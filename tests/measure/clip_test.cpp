// ovalith-calc --measure on clips made by ffmpeg at test time, against ffprobe's reading of
// the same packets: every container and codec, bad and cut sources, plan rows read back
// by --plan. Live streams are in live_test.cpp.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/measure/clip_suite.h"
#include "tests/measure/clips.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::measure::StreamFigures;
using ovalith::test::Background;
using ovalith::test::Clip;
using ovalith::test::Clips;
using ovalith::test::First;
using ovalith::test::FreePort;
using ovalith::test::FromJson;
using ovalith::test::Probe;
using ovalith::test::ProbedStream;
using ovalith::test::Ran;
using ovalith::test::ReferenceFigures;
using ovalith::test::RunIn;
using ovalith::test::Show;
using Json = nlohmann::json;

const std::string kCalc = "'" OVALITH_CALC_PATH "'";

class MeasureClips : public ovalith::test::ClipSuite<MeasureClips> {
public:
    static std::string Make(const fs::path& dir) {
        for (const Clip& clip : Clips()) {
            const std::string problem = ovalith::test::MakeClip(dir, clip);
            if (!problem.empty()) {
                return problem;
            }
        }
        return "";
    }

protected:
    static Ran Calc(const std::string& args) { return RunIn(s_dir, kCalc + " " + args); }
};

// Checks one source of the JSON output against ffprobe's packets of `file`.
void ExpectAsProbed(const Json& source, const fs::path& file, std::int64_t window,
                    std::optional<std::int64_t> limit = {}) {
    const std::vector<ProbedStream> probed = Probe(file);
    const ProbedStream* video = First(probed, "video");
    ASSERT_NE(video, nullptr) << file;
    ASSERT_TRUE(source.value("ok", false)) << source.dump();
    const StreamFigures expected =
        ReferenceFigures(video->packets, video->num, video->den, window, limit);
    EXPECT_EQ(Show(FromJson(source.at("video").at(0))), Show(expected)) << file;
    const ProbedStream* audio = First(probed, "audio");
    ASSERT_EQ(source.at("audio").size(), audio == nullptr ? 0u : 1u) << file;
    if (audio != nullptr) {
        const StreamFigures sound =
            ReferenceFigures(audio->packets, audio->num, audio->den, window, limit);
        EXPECT_EQ(source.at("audio").at(0).at("bytes"), sound.bytes) << file;
        EXPECT_EQ(source.at("audio").at(0).at("mean_kbps_up"), sound.meanKbps) << file;
        EXPECT_EQ(source.at("plan_audio_kbps"), sound.meanKbps) << file;
    }
}

TEST_F(MeasureClips, EveryClipGivesTheFiguresOfItsPackets) {
    for (const Clip& clip : Clips()) {
        SCOPED_TRACE(clip.file);
        const Ran ran = Calc("--measure '" + clip.file + "' --window 1 --json");
        ASSERT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        const Json json = Json::parse(ran.out);
        ASSERT_EQ(json.at("sources").size(), 1u);
        const Json& source = json["sources"][0];
        ExpectAsProbed(source, s_dir / clip.file, 1);
        // What the clip was made with, seen in the packets.
        const Json& video = source["video"][0];
        const bool hevc = clip.file.starts_with("h265");
        // In decode order an H.265 GOP may give or take a leading picture; a fragmented
        // MP4's time stamps may stretch the frame rate a little.
        EXPECT_NEAR(video.at("gop_longest").get<double>(), clip.gop, hevc ? 1 : 0);
        EXPECT_NEAR(video.at("gop_mean").get<double>(), clip.gop, hevc ? 1 : 0);
        EXPECT_NEAR(video.at("fps").get<double>(), 25.0, 0.5);
        EXPECT_EQ(video.at("windows"), 4);
        EXPECT_EQ(source.at("audio").size(), clip.audio ? 1u : 0u);
        EXPECT_EQ(video.at("codec"), hevc ? "hevc" : "h264");
    }
}

TEST_F(MeasureClips, SeveralSourcesInOneRunWithLongWindowsAndATimeLimit) {
    std::string all;
    for (const Clip& clip : Clips()) {
        all += " '" + clip.file + "'";
    }
    // Windows longer than the clips: one window, the whole clip.
    Ran ran = Calc("--measure" + all + " --json");
    ASSERT_EQ(ran.status, 0) << ran.err;
    Json json = Json::parse(ran.out);
    ASSERT_EQ(json.at("sources").size(), Clips().size());
    for (std::size_t i = 0; i < Clips().size(); ++i) {
        ExpectAsProbed(json["sources"][i], s_dir / Clips()[i].file, 60);
        EXPECT_FALSE(json["sources"][i]["video"][0].at("whole_windows").get<bool>());
    }
    // The first 2 seconds in windows of 3: still one window, of the 2 s.
    ran = Calc("--measure" + all + " --seconds 2 --window 3 --json");
    ASSERT_EQ(ran.status, 0) << ran.err;
    json = Json::parse(ran.out);
    for (std::size_t i = 0; i < Clips().size(); ++i) {
        ExpectAsProbed(json["sources"][i], s_dir / Clips()[i].file, 3, 2);
        EXPECT_EQ(json["sources"][i].at("seconds_asked"), 2);
    }
}

TEST_F(MeasureClips, ACutFileSaysHowFarItWasMeasured) {
    // Half of a Matroska file: its header still declares 4 s.
    const fs::path whole = s_dir / "h264_vbr_g50.mkv";
    const fs::path cut = s_dir / "cut.mkv";
    fs::copy_file(whole, cut, fs::copy_options::overwrite_existing);
    fs::resize_file(cut, fs::file_size(whole) / 2);
    Ran ran = Calc("--measure cut.mkv --window 1 --json");
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.err.find("ovalith-calc: cut.mkv: stopped early: the file ends at "), 0u)
        << ran.err;
    EXPECT_NE(ran.err.find(" of the 4.000 s its header declares\n"), std::string::npos) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 1) << ran.err;
    const Json source = Json::parse(ran.out).at("sources").at(0);
    EXPECT_FALSE(source.at("complete").get<bool>());
    // The figures are those of the packets it holds, as ffprobe reads them.
    ExpectAsProbed(source, cut, 1);
    ran = Calc("--measure cut.mkv");
    EXPECT_EQ(ran.status, 3);
    EXPECT_NE(ran.out.find("Incomplete: stopped early: the file ends at "), std::string::npos)
        << ran.out;
}

// A server on 127.0.0.1 that answers every request with 401 and a login prompt.
constexpr const char* kRefusingServer =
    "import http.server, sys\n"
    "class H(http.server.BaseHTTPRequestHandler):\n"
    "    def do_GET(self):\n"
    "        self.send_response(401)\n"
    "        self.send_header('WWW-Authenticate', 'Basic realm=\"cam\"')\n"
    "        self.send_header('Content-Length', '0')\n"
    "        self.end_headers()\n"
    "    def log_message(self, *a): pass\n"
    "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
    "report_port(s.server_port)\n"
    "s.serve_forever()\n";
// A server that accepts connections and never says a word.
constexpr const char* kSilentServer =
    "import socket, sys, time\n"
    "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen()\n"
    "report_port(s.getsockname()[1])\n"
    "time.sleep(60)\n";

TEST_F(MeasureClips, EachBadSourceGetsOneLineAndTheOthersAreStillMeasured) {
    std::ofstream(s_dir / "text.mp4") << "not a video at all\n";
    std::ofstream(s_dir / "empty.ts");
    fs::create_directories(s_dir / "folder.mkv");
    const fs::path whole = s_dir / "h264_cbr_g25_aac.mp4";  // index at the end: cut, unreadable
    fs::copy_file(whole, s_dir / "cut.mp4", fs::copy_options::overwrite_existing);
    fs::resize_file(s_dir / "cut.mp4", fs::file_size(whole) / 2);
    ASSERT_EQ(
        RunIn(s_dir, "ffmpeg -nostdin -v error -y -f lavfi -i sine=duration=1 tone.m4a").status, 0);
    const ovalith::test::Server refusingServer =
        ovalith::test::StartServer(s_dir, "refusing.py", kRefusingServer);
    const ovalith::test::Server silentServer =
        ovalith::test::StartServer(s_dir, "silent.py", kSilentServer);
    const std::string& refusingPort = refusingServer.port;
    const std::string& silentPort = silentServer.port;
    const std::string& refusing = refusingServer.pid;
    const std::string& silent = silentServer.pid;
    const std::string closedPort = FreePort(s_dir);
    const bool up = !refusingPort.empty() && !silentPort.empty();
    struct Bad {
        std::string source;
        std::string line;
    };
    const std::string login = "viewer:s3cret-pw@127.0.0.1:";
    const Bad bad[] = {
        {"text.mp4", "text.mp4: not a recording FFmpeg can read, or damaged or truncated"},
        {"empty.ts", "empty.ts: not a recording FFmpeg can read, or damaged or truncated"},
        {"cut.mp4", "cut.mp4: not a recording FFmpeg can read, or damaged or truncated"},
        {"folder.mkv", "folder.mkv: a folder, not a recording"},
        {"missing.mp4", "missing.mp4: no such file"},
        {"tone.m4a", "tone.m4a: no video stream"},
        {"rtsp://" + login + closedPort + "/live",
         "rtsp://127.0.0.1:" + closedPort + "/live: connection refused"},
        {"http://" + login + refusingPort + "/video?password=s3cret-pw",
         "http://127.0.0.1:" + refusingPort +
             "/video?password=***: login refused (check the user name and password)"},
        {"rtsp://" + login + silentPort + "/live",
         "rtsp://127.0.0.1:" + silentPort + "/live: no answer within 1 s (--timeout)"},
        {"http://" + login + silentPort + "/live",
         "http://127.0.0.1:" + silentPort + "/live: no answer within 1 s (--timeout)"},
    };
    std::string sources = "'h264_vbr_g50.mkv'";
    std::string expected;
    for (const Bad& b : bad) {
        sources += " '" + b.source + "'";
        expected += "ovalith-calc: " + b.line + "\n";
    }
    for (const char* format : {"", " --json", " --plan-row"}) {
        SCOPED_TRACE(format);
        const Ran ran = Calc("--measure " + sources + " --timeout 1" + format);
        EXPECT_TRUE(up);
        EXPECT_EQ(ran.status, 3);
        EXPECT_EQ(ran.err, expected);
        EXPECT_NE(ran.out.find("h264_vbr_g50.mkv"), std::string::npos) << ran.out;
        EXPECT_EQ(ran.out.find("s3cret"), std::string::npos) << ran.out;
        EXPECT_EQ(ran.out.find("viewer"), std::string::npos) << ran.out;
    }
    RunIn(s_dir, "kill " + refusing + " " + silent);
}

TEST_F(MeasureClips, PlanRowsReadByPlanGiveTheStorageOfTheMeasuredRates) {
    const std::string sources = "'h264_cbr_g25_aac.mp4' 'h265_vbr_g50_aac.ts' 'h264_vbr_g50.mkv'";
    for (const char* use : {"mean", "p95", "peak"}) {
        SCOPED_TRACE(use);
        const Ran rows =
            Calc("--measure " + sources + " --window 1 --use " + use + " --plan-row > plan.csv");
        ASSERT_EQ(rows.status, 0) << rows.err;
        std::istringstream plan(ovalith::test::ReadWholeFile(s_dir / "plan.csv"));
        std::string line;
        std::getline(plan, line);
        EXPECT_EQ(line, "name,codec,kbps,audio_kbps,cameras,days");
        std::vector<std::string> kbps;
        std::vector<std::string> audio;
        for (const char* file :
             {"h264_cbr_g25_aac.mp4", "h265_vbr_g50_aac.ts", "h264_vbr_g50.mkv"}) {
            const std::vector<ProbedStream> probed = Probe(s_dir / file);
            const StreamFigures v =
                ReferenceFigures(First(probed, "video")->packets, First(probed, "video")->num,
                                 First(probed, "video")->den, 1);
            const ProbedStream* a = First(probed, "audio");
            const std::int64_t rate = std::string(use) == "mean"  ? v.meanKbps
                                      : std::string(use) == "p95" ? v.p95Kbps
                                                                  : v.peakKbps;
            kbps.push_back(std::to_string(rate));
            audio.push_back(
                a == nullptr
                    ? "0"
                    : std::to_string(ReferenceFigures(a->packets, a->num, a->den, 1).meanKbps));
            const std::string codec = std::string(file).starts_with("h265") ? "h265" : "h264";
            std::getline(plan, line);
            EXPECT_EQ(line, std::string(file) + "," + codec + "," + kbps.back() + "," +
                                audio.back() + ",1,7");
        }
        // --plan reads the rows; each row's storage is that of its rates given as options.
        const Ran planned = Calc("--plan plan.csv --json");
        ASSERT_EQ(planned.status, 0) << planned.err;
        const Json rowsJson = Json::parse(planned.out).at("rows");
        ASSERT_EQ(rowsJson.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const Ran single = Calc("--kbps " + kbps[i] + " --audio-kbps " + audio[i] +
                                    " --cameras 1 --days 7 --json");
            ASSERT_EQ(single.status, 0) << single.err;
            const Json one = Json::parse(single.out);
            EXPECT_EQ(rowsJson[i].at("storage_gb"), one.at("storage_gb")) << planned.out;
            EXPECT_EQ(rowsJson[i].at("total_kbps"), one.at("total_kbps")) << planned.out;
        }
    }
}

}  // namespace
