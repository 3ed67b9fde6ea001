// ovalith-calc --measure on live streams served on 127.0.0.1 from a clip made by ffmpeg at
// test time: over RTSP by a camera-like server that the client PLAYs, with a basic login;
// over HTTP by ffmpeg itself. Logins in the URLs appear in no output.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/measure/clip_suite.h"
#include "tests/measure/clips.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::measure::StreamFigures;
using ovalith::test::Background;
using ovalith::test::First;
using ovalith::test::FreePort;
using ovalith::test::FromJson;
using ovalith::test::Probe;
using ovalith::test::ProbedStream;
using ovalith::test::Ran;
using ovalith::test::ReferenceFigures;
using ovalith::test::RunIn;
using ovalith::test::Show;
using ovalith::test::WaitListening;
using Json = nlohmann::json;

const std::string kCalc = "'" OVALITH_CALC_PATH "'";

// 8 s of 160x120 H.264 at 25 frames/s, GOP 25, with AAC audio, in MPEG-TS.
class MeasureLive : public ovalith::test::ClipSuite<MeasureLive> {
public:
    static std::string Make(const fs::path& dir) {
        const Ran made = RunIn(dir,
                               "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:"
                               "rate=25:duration=8 -f lavfi -i sine=sample_rate=16000:duration=8 "
                               "-c:v libx264 -preset ultrafast -g 25 -b:v 200k -c:a aac -b:a 32k "
                               "live.ts");
        return made.status == 0 ? "" : "ffmpeg could not make live.ts: " + made.err;
    }

protected:
    static Ran Calc(const std::string& args) { return RunIn(s_dir, kCalc + " " + args); }
};

// Starts tests/measure/rtsp_server.py serving live.ts at /cam/main with `login`; its
// process id and port, or an empty port with `why` saying what stopped it.
struct RtspServer {
    std::string pid;
    std::string port;
    std::string why;
};
RtspServer StartRtspServer(const fs::path& dir, const std::string& login) {
    RtspServer server;
    // exec: the process id is the server's own.
    server.pid =
        Background(dir, "(exec /usr/bin/python3 '" OVALITH_RTSP_SERVER "' live.ts /cam/main " +
                            login + " >rtsp.port 2>rtsp.err)");
    for (int i = 0; i < 200 && server.port.empty(); ++i) {
        const std::string out = ovalith::test::ReadWholeFile(dir / "rtsp.port");
        server.port = out.ends_with('\n') ? out.substr(0, out.size() - 1) : "";
        server.why = ovalith::test::ReadWholeFile(dir / "rtsp.err");
        if (!server.why.empty()) {
            break;  // it said why it cannot run
        }
        RunIn(dir, "sleep 0.1");
    }
    if (server.port.empty() && server.why.empty()) {
        server.why = "the RTSP server did not start within 20 s";
    }
    return server;
}

TEST_F(MeasureLive, AnRtspCameraWithABasicLogin) {
    const std::vector<ProbedStream> probed = Probe(s_dir / "live.ts");
    const ProbedStream* video = First(probed, "video");
    ASSERT_NE(video, nullptr);
    const StreamFigures clip = ReferenceFigures(video->packets, video->num, video->den, 1, 3);
    const RtspServer server = StartRtspServer(s_dir, "viewer:s3cret-pw");
    const struct Stop {
        std::string pid;
        ~Stop() { RunIn("/tmp", "kill " + pid + " 2>/dev/null"); }
    } stop{server.pid};
    ASSERT_FALSE(server.port.empty()) << server.why;
    const std::string shown = "rtsp://127.0.0.1:" + server.port + "/cam/main";
    const std::string url = "rtsp://viewer:s3cret-pw@127.0.0.1:" + server.port + "/cam/main";
    // RTP carries the clip's frames with the clip's time stamps (90 kHz), so the 3 s span
    // and the frame rate are the clip's; the bytes are not quite: a frame travels with
    // start codes in place of the file's framing and the parameter sets again before each
    // key frame, a few bytes a frame, well under 1 % at 200 kbit/s. 2 % allows for that.
    const std::int64_t slack = clip.meanBps / 50;
    for (const char* format : {" --json", "", " --plan-row"}) {
        SCOPED_TRACE(format);
        // Each client PLAYs the clip from its start.
        const Ran ran = Calc("--measure '" + url + "' --seconds 3 --window 1" + format);
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        for (const std::string& output : {ran.out, ran.err}) {
            EXPECT_EQ(output.find("s3cret"), std::string::npos) << output;
            EXPECT_EQ(output.find("viewer"), std::string::npos) << output;
        }
        if (std::string(format) == " --json") {
            const Json source = Json::parse(ran.out).at("sources").at(0);
            EXPECT_EQ(source.at("source"), shown);
            EXPECT_TRUE(source.at("complete").get<bool>());
            const Json& v = source.at("video").at(0);
            EXPECT_EQ(v.at("codec"), "h264");
            EXPECT_EQ(v.at("width"), 160);
            EXPECT_EQ(v.at("height"), 120);
            const StreamFigures measured = FromJson(v);
            EXPECT_EQ(measured.fpsX100, 2500);
            EXPECT_EQ(measured.durationMs, 3000);
            EXPECT_EQ(measured.gopLongest, 25);
            EXPECT_NEAR(measured.meanBps, clip.meanBps, slack) << Show(clip);
            EXPECT_EQ(source.at("audio").size(), 1u);
        } else if (std::string(format) == " --plan-row") {
            const std::string header = "name,codec,kbps,audio_kbps,cameras,days\n";
            const std::string row = "127.0.0.1/cam/main,h264,";
            ASSERT_EQ(ran.out.find(header + row), 0u) << ran.out;
            const std::int64_t kbps = std::stoll(ran.out.substr((header + row).size()));
            EXPECT_NEAR(kbps, clip.meanKbps, slack / 1000 + 1) << ran.out;
        } else {
            EXPECT_NE(ran.out.find("Source: " + shown +
                                   "\nContainer: rtsp\nVideo 1: h264 160x120\n"
                                   "  Frame rate: 25.00 frames/s\n  Duration: 3.000 s\n"),
                      std::string::npos)
                << ran.out;
        }
    }
    // A wrong password: one line, naming neither the user nor either password.
    const Ran refused = Calc("--measure 'rtsp://viewer:wr0ng-pw@127.0.0.1:" + server.port +
                             "/cam/main' --seconds 3 --json");
    EXPECT_EQ(refused.status, 3);
    EXPECT_EQ(refused.err,
              "ovalith-calc: " + shown + ": login refused (check the user name and password)\n");
    for (const std::string& output : {refused.out, refused.err}) {
        EXPECT_EQ(output.find("wr0ng"), std::string::npos) << output;
        EXPECT_EQ(output.find("viewer"), std::string::npos) << output;
    }
}

TEST_F(MeasureLive, AnHttpStreamWithALoginInItsUrlGivesTheFiguresOfItsPackets) {
    // Served in real time by ffmpeg's HTTP server, one client per start, unchanged: the
    // packets are the file's. Measured for 3 s.
    const std::vector<ProbedStream> probed = Probe(s_dir / "live.ts");
    const ProbedStream* video = First(probed, "video");
    ASSERT_NE(video, nullptr);
    const StreamFigures expected = ReferenceFigures(video->packets, video->num, video->den, 1, 3);
    for (const char* format : {" --json", "", " --plan-row"}) {
        SCOPED_TRACE(format);
        const std::string port = FreePort(s_dir);
        const std::string server =
            Background(s_dir,
                       "ffmpeg -nostdin -v error -re -i live.ts -c copy -f mpegts "
                       "-listen 1 http://127.0.0.1:" +
                           port + "/cam/main.ts");
        ASSERT_TRUE(WaitListening(port)) << "ffmpeg does not serve on port " << port;
        const Ran ran = Calc("--measure 'http://viewer:s3cret-pw@127.0.0.1:" + port +
                             "/cam/main.ts?token=s3cret-pw' --seconds 3 --window 1" + format);
        RunIn(s_dir, "kill " + server + " 2>/dev/null");
        EXPECT_EQ(ran.status, 0) << ran.err;
        EXPECT_EQ(ran.err, "");
        for (const std::string& output : {ran.out, ran.err}) {
            EXPECT_EQ(output.find("s3cret"), std::string::npos) << output;
            EXPECT_EQ(output.find("viewer"), std::string::npos) << output;
        }
        if (std::string(format) == " --json") {
            const Json source = Json::parse(ran.out).at("sources").at(0);
            EXPECT_EQ(source.at("source"), "http://127.0.0.1:" + port + "/cam/main.ts?token=***");
            EXPECT_TRUE(source.at("complete").get<bool>());
            EXPECT_EQ(Show(FromJson(source.at("video").at(0))), Show(expected));
        } else if (std::string(format) == " --plan-row") {
            const std::string row =
                "127.0.0.1/cam/main.ts,h264," + std::to_string(expected.meanKbps) + ",";
            EXPECT_EQ(ran.out.find("name,codec,kbps,audio_kbps,cameras,days\n" + row), 0u)
                << ran.out;
            EXPECT_TRUE(ran.out.ends_with(",1,7\n")) << ran.out;
        } else {
            EXPECT_NE(ran.out.find("Source: http://127.0.0.1:" + port + "/cam/main.ts?token=***\n"),
                      std::string::npos)
                << ran.out;
        }
    }
}

}  // namespace
