// ovalith-calc --measure against hostile and careless input, made at test time: files that
// refer to other files or addresses, protocol names, FIFOs and devices, logins in every
// URL form, names with terminal escapes or bytes that are not UTF-8, names a plan refuses,
// and recordings whose figures cannot be right as they stand. Every network peer is on
// 127.0.0.1; every run is bounded by `timeout`, so that a hang fails instead of waiting.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/measure/clip_suite.h"
#include "tests/measure/clips.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::test::Background;
using ovalith::test::FreePort;
using ovalith::test::Ran;
using ovalith::test::RunIn;
using Json = nlohmann::json;

// Longest any run here may take: far beyond what a refusal or these short clips need.
const std::string kCalc = "timeout 60 '" OVALITH_CALC_PATH "'";

// A shell word for any bytes: "$(printf '\ooo...')" (the shell of RunIn has no $'...').
std::string Word(const std::string& bytes) {
    std::string word = "\"$(printf '";
    for (char c : bytes) {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned char>(c));
        word += octal;
    }
    return word + "')\"";
}

// Overwrites the big-endian 32-bit value at `at` of `file`.
void Patch(const fs::path& file, std::size_t at, std::uint32_t value) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    f.write(bytes, 4);
}

// Where box `type` begins in `file` (its type's offset), or npos.
std::size_t BoxAt(const fs::path& file, const std::string& type) {
    return ovalith::test::ReadWholeFile(file).find(type);
}

class MeasureHostile : public ovalith::test::ClipSuite<MeasureHostile> {
public:
    static std::string Make(const fs::path& dir) {
        const char* commands[] = {
            // 4 s of H.264 in MP4 and in MPEG-TS, and H.265 in MP4 without B-frames.
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=4 "
            "-c:v libx264 -preset ultrafast -g 25 good.mp4",
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=4 "
            "-c:v libx264 -preset ultrafast -g 25 -b:v 500k -f mpegts a.ts",
            "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=4 "
            "-c:v libx265 -x265-params log-level=none:bframes=0 -preset ultrafast -g 25 "
            "h265.mp4",
            // The same TS again 3000 s later, as a recorder joining two recordings.
            "ffmpeg -nostdin -v error -y -i a.ts -c copy -output_ts_offset 3000 later.ts && "
            "cat a.ts later.ts > jump.ts",
            // The same TS again right after it, its video on another PID.
            "ffmpeg -nostdin -v error -y -i a.ts -c copy -mpegts_start_pid 0x200 "
            "-output_ts_offset 4 moved.ts && cat a.ts moved.ts > pid.ts",
            "cp h265.mp4 zero.mp4 && cp h265.mp4 big.mp4",
            // The same 4 s as a VOD HLS playlist with its segments, served over HTTP.
            "mkdir -p hls && ffmpeg -nostdin -v error -y -i a.ts -c copy -f hls -hls_time 2 "
            "-hls_list_size 0 -hls_playlist_type vod hls/live.m3u8",
        };
        for (const char* command : commands) {
            const Ran made = RunIn(dir, command);
            if (made.status != 0) {
                return std::string("could not make the clips: ") + command + ": " + made.err;
            }
        }
        // zero.mp4: every sample's duration 0 (its one time-to-sample entry).
        const std::size_t stts = BoxAt(dir / "zero.mp4", "stts");
        // big.mp4: the 51st sample claims 100 MB, more than the whole file.
        const std::size_t stsz = BoxAt(dir / "big.mp4", "stsz");
        if (stts == std::string::npos || stsz == std::string::npos) {
            return "h265.mp4 has no stts or stsz box";
        }
        Patch(dir / "zero.mp4", stts + 16, 0);
        Patch(dir / "big.mp4", stsz + 16 + 4 * 50, 100 * 1024 * 1024);
        return "";
    }

protected:
    static Ran Calc(const std::string& args) { return RunIn(s_dir, kCalc + " " + args); }
    static void Write(const std::string& file, const std::string& text) {
        std::ofstream(s_dir / file, std::ios::binary) << text;
    }
};

// Counts every request it gets in requests.log and answers 404.
constexpr const char* kWatchingServer =
    "import http.server, sys\n"
    "class H(http.server.BaseHTTPRequestHandler):\n"
    "    def do_GET(self):\n"
    "        open('requests.log', 'a').write(self.path + '\\n')\n"
    "        self.send_response(404)\n"
    "        self.send_header('Content-Length', '0')\n"
    "        self.end_headers()\n"
    "    def log_message(self, *a): pass\n"
    "s = http.server.HTTPServer(('127.0.0.1', 0), H)\n"
    "report_port(s.server_port)\n"
    "s.serve_forever()\n";
// A server of the files in the folder "hls".
constexpr const char* kFileServer =
    "import functools, http.server\n"
    "H = functools.partial(http.server.SimpleHTTPRequestHandler, directory='hls')\n"
    "H.log_message = lambda *a: None\n"
    "s = http.server.ThreadingHTTPServer(('127.0.0.1', 0), H)\n"
    "report_port(s.server_port)\n"
    "s.serve_forever()\n";

TEST_F(MeasureHostile, ALocalFileIsThatFileAloneAndReachesNothingElse) {
    fs::remove(s_dir / "requests.log");
    const ovalith::test::Server watching =
        ovalith::test::StartServer(s_dir, "watch.py", kWatchingServer);
    ASSERT_FALSE(watching.port.empty()) << "the watching server did not start";
    const std::string& port = watching.port;
    const std::string& server = watching.pid;
    const std::string address = "http://127.0.0.1:" + port;
    // Each saved under a recording's name; each names the server or another file.
    Write("playlist.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n" + address +
                              "/seg0.ts\n#EXT-X-ENDLIST\n");
    Write("manifest.mp4",
          "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" "
          "type=\"static\" mediaPresentationDuration=\"PT4S\" minBufferTime=\"PT1S\" "
          "profiles=\"urn:mpeg:dash:profile:isoff-on-demand:2011\"><Period><AdaptationSet "
          "mimeType=\"video/mp4\"><Representation id=\"1\" bandwidth=\"500000\"><BaseURL>" +
              address + "/v.mp4</BaseURL></Representation></AdaptationSet></Period></MPD>\n");
    Write("session.mp4",
          "v=0\no=- 0 0 IN IP4 127.0.0.1\ns=cam\nc=IN IP4 0.0.0.0\nt=0 0\n"
          "m=video 5004 RTP/AVP 96\na=rtpmap:96 H264/90000\n");
    Write("list.mp4", "ffconcat version 1.0\nfile good.mp4\nfile " + address + "/x.mp4\n");
    const struct {
        const char* file;
        const char* what;
    } refused[] = {
        {"playlist.mp4", "an HLS playlist"},
        {"manifest.mp4", "a DASH manifest"},
        {"session.mp4", "an SDP session description"},
        {"list.mp4", "a concat list"},
    };
    std::string sources = "good.mp4";
    std::string expected;
    for (const auto& r : refused) {
        sources += std::string(" ") + r.file;
        expected += std::string("ovalith-calc: ") + r.file + ": " + r.what +
                    ", not a recording: it refers to other files or addresses, which are "
                    "never opened; only a recording itself is measured\n";
    }
    const Ran ran = Calc("--measure " + sources + " --json");
    RunIn(s_dir, "kill " + server);
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.err, expected);
    EXPECT_EQ(ovalith::test::ReadWholeFile(s_dir / "requests.log"), "");
    const Json json = Json::parse(ran.out).at("sources");
    ASSERT_EQ(json.size(), 5u);
    EXPECT_TRUE(json[0].at("ok").get<bool>());
    EXPECT_FALSE(json[1].at("ok").get<bool>());
    // A picture named as a numbered sequence would read the pictures it numbers.
    ASSERT_EQ(RunIn(s_dir,
                    "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120 "
                    "-frames:v 2 'snap%d.jpg' && cp snap1.jpg 'snap%d.jpg'")
                  .status,
              0);
    const Ran picture = Calc("--measure 'snap%d.jpg'");
    EXPECT_EQ(picture.err,
              "ovalith-calc: snap%d.jpg: a still picture or a picture sequence, not a recording\n");
}

TEST_F(MeasureHostile, ProtocolNamesFifosAndDevicesAreRefusedBeforeAnythingOpens) {
    RunIn(s_dir, "rm -f fifo.mp4 && mkfifo fifo.mp4");
    const std::string listenPort = FreePort(s_dir);
    const std::string notFile =
        ": not a regular file (a pipe, device or socket); only a recording file itself is "
        "measured\n";
    struct Case {
        std::string source;
        std::string line;
    };
    const auto noProtocol = [&](const std::string& source, const std::string& scheme) {
        return Case{source, source + ": no such file, and '" + scheme +
                                ":' is not a protocol "
                                "that is measured; a source is a recording file or an "
                                "rtsp://, rtsps://, http:// or https:// URL\n"};
    };
    const Case cases[] = {
        noProtocol("concat:good.mp4|good.mp4", "concat"),
        noProtocol("data:,not-a-recording", "data"),
        noProtocol("pipe:0", "pipe"),
        noProtocol("tcp://127.0.0.1:" + listenPort + "?listen=1", "tcp"),
        noProtocol("udp://0.0.0.0:" + listenPort, "udp"),
        noProtocol("file:good.mp4", "file"),
        noProtocol("rtmp://127.0.0.1/live", "rtmp"),
        {"fifo.mp4", "fifo.mp4" + notFile},
        {"/dev/zero", "/dev/zero" + notFile},
        {"rtsp:/admin:S3cret@127.0.0.1/live",
         "rtsp:/127.0.0.1/live: no such file, nor a stream URL: write rtsp://host/...\n"},
        {"", "an empty source name; name a recording file or a stream URL\n"},
    };
    std::string sources;
    std::string expected;
    for (const Case& c : cases) {
        sources += " '" + c.source + "'";
        expected += "ovalith-calc: " + c.line;
    }
    // Standard input is a FIFO open for reading and writing, idle for ever: "pipe:0" must not
    // wait for it.
    const Ran ran = RunIn(s_dir, "rm -f idle.fifo && mkfifo idle.fifo && " + kCalc + " --measure" +
                                     sources + " good.mp4 0<>idle.fifo");
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.err, expected);
    EXPECT_NE(ran.out.find("Source: good.mp4\n"), std::string::npos) << ran.out;
    EXPECT_EQ(ran.err.find("S3cret"), std::string::npos);
    // A regular file is that file, whatever its name looks like.
    fs::create_directories(s_dir / "file:");
    fs::copy_file(s_dir / "good.mp4", s_dir / "file:" / "cam.mp4",
                  fs::copy_options::overwrite_existing);
    const Ran named = Calc("--measure file:/cam.mp4 --plan-row");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("\ncam.mp4,h264,"), std::string::npos) << named.out;
}

TEST_F(MeasureHostile, AStreamReachesOnlyStreamAddresses) {
    const std::string listenPort = FreePort(s_dir);  // where nothing may come to listen
    const std::string playlist = ovalith::test::ReadWholeFile(s_dir / "hls" / "live.m3u8");
    ASSERT_NE(playlist.find("live0.ts"), std::string::npos) << playlist;
    // The same playlist with its first segment elsewhere: a local file, a listening socket.
    std::string local = playlist;
    local.replace(local.find("live0.ts"), 8, "file://" + (s_dir / "a.ts").string());
    std::string listening = playlist;
    listening.replace(listening.find("live0.ts"), 8, "tcp://127.0.0.1:" + listenPort + "?listen=1");
    std::ofstream(s_dir / "hls" / "local.m3u8") << local;
    std::ofstream(s_dir / "hls" / "listening.m3u8") << listening;
    const ovalith::test::Server files = ovalith::test::StartServer(s_dir, "files.py", kFileServer);
    ASSERT_FALSE(files.port.empty()) << "the file server did not start";
    const std::string& port = files.port;
    const std::string& server = files.pid;
    const std::string address = "http://127.0.0.1:" + port;
    const Ran good = Calc("--measure " + address + "/live.m3u8 --seconds 3 --json --timeout 5");
    const Ran bad = Calc("--measure " + address + "/local.m3u8 " + address +
                         "/listening.m3u8 --seconds 3 --timeout 5");
    RunIn(s_dir, "kill " + server);
    // Its segments over HTTP are measured as the stream.
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(Json::parse(good.out).at("sources").at(0).at("video").at(0).at("codec"), "h264");
    // Anything else it refers to is never opened.
    EXPECT_EQ(bad.status, 3);
    for (const char* list : {"/local.m3u8", "/listening.m3u8"}) {
        EXPECT_NE(bad.err.find(address + list + ": "), std::string::npos) << bad.err;
    }
    EXPECT_EQ(std::count(bad.err.begin(), bad.err.end(), '\n'), 2) << bad.err;
    EXPECT_NE(bad.err.find("refers to addresses other than rtsp, rtsps, http and https ones"),
              std::string::npos)
        << bad.err;
}

TEST_F(MeasureHostile, LoginsAreNeverShownWhateverTheUrlsForm) {
    const std::string closed = "127.0.0.1:" + FreePort(s_dir);
    // Every secret here is "S3cret" or "pa#ss"; the user "admin" is shown nowhere either.
    const std::string forms[] = {
        "rtsp://admin:pa#ss@" + closed + "/live",
        "rtsp://admin:S3cret/x?y@" + closed + "/live",
        "http://" + closed + "/user=admin&password=S3cret&channel=1",
        "rtsp://" + closed + "/live;password=S3cret;user=admin",
        "http://" + closed + "/snap.cgi?pw=S3cret&usr=admin",
        "http://" + closed + "/snap.cgi?x=1&amp;PassWord=S3cret&amp;user=admin",
        "https://" + closed + "/s?token=S3cret#auth=S3cret",
        "rtsp:/admin:S3cret@" + closed + "/live",
    };
    std::string sources;
    for (const std::string& form : forms) {
        sources += " '" + form + "'";
    }
    for (const char* format : {"", " --json", " --plan-row"}) {
        SCOPED_TRACE(format);
        const Ran ran = Calc("--measure" + sources + " --timeout 2" + format);
        EXPECT_EQ(ran.status, 3);
        EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), std::size(forms)) << ran.err;
        for (const std::string& output : {ran.out, ran.err}) {
            for (const char* secret : {"S3cret", "pa#ss", "admin", "ss@"}) {
                EXPECT_EQ(output.find(secret), std::string::npos) << secret << " in " << output;
            }
        }
    }
}

TEST_F(MeasureHostile, NamesArePrintedEscapedAndJsonKeepsEveryFigure) {
    const std::string escape = "cam\x1b]0;owned\x07.mp4";
    const std::string latin1 = "Eingang_\xe4.mp4";
    fs::copy_file(s_dir / "good.mp4", s_dir / escape, fs::copy_options::overwrite_existing);
    fs::copy_file(s_dir / "good.mp4", s_dir / latin1, fs::copy_options::overwrite_existing);
    Ran ran = Calc("--measure good.mp4 " + Word(escape) + " " + Word(latin1) + " " +
                   Word("gone\x1b[2J.mp4"));
    EXPECT_EQ(ran.status, 3);
    EXPECT_EQ(ran.err, "ovalith-calc: gone\\x1B[2J.mp4: no such file\n");
    EXPECT_NE(ran.out.find("Source: cam\\x1B]0;owned\\x07.mp4\n"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("Source: Eingang_\\xE4.mp4\n"), std::string::npos) << ran.out;
    EXPECT_EQ(ran.out.find('\x1b'), std::string::npos);
    // JSON: the name with U+FFFD for its bad byte, said so; both sources' figures kept.
    ran = Calc("--measure good.mp4 " + Word(latin1) + " --json");
    ASSERT_EQ(ran.status, 0) << ran.err;
    const Json sources = Json::parse(ran.out).at("sources");
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_FALSE(sources[0].contains("name_not_utf8"));
    EXPECT_EQ(sources[1].at("source"), "Eingang_\xEF\xBF\xBD.mp4");
    EXPECT_EQ(sources[1].at("name"), "Eingang_\xEF\xBF\xBD.mp4");
    EXPECT_TRUE(sources[1].at("name_not_utf8").get<bool>());
    EXPECT_EQ(sources[1].at("video"), sources[0].at("video"));
}

TEST_F(MeasureHostile, APlanRowThatPlanWouldRefuseIsNeverWritten) {
    const std::string names[] = {"tab\there.mp4", "bidi\u202e4pm.mp4", "Eingang_\xe4.mp4", "site"};
    std::string sources = "good.mp4";
    for (const std::string& name : names) {
        fs::copy_file(s_dir / "good.mp4", s_dir / name, fs::copy_options::overwrite_existing);
        sources += " " + Word(name);
    }
    const Ran ran = Calc("--measure " + sources + " zero.mp4 --plan-row > rows.csv");
    EXPECT_EQ(ran.status, 3);
    const std::string written = ovalith::test::ReadWholeFile(s_dir / "rows.csv");
    EXPECT_EQ(written.find("name,codec,kbps,audio_kbps,cameras,days\ngood.mp4,h264,"), 0u)
        << written;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
    for (const char* shown :
         {"tab\\x09here.mp4", "bidi\\xE2\\x80\\xAE4pm.mp4", "Eingang_\\xE4.mp4", "site"}) {
        EXPECT_NE(ran.err.find(std::string("ovalith-calc: ") + shown +
                               ": no plan row written, as --plan would refuse it: "),
                  std::string::npos)
            << shown << " in " << ran.err;
    }
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 5) << ran.err;
    const Ran planned = Calc("--plan rows.csv");
    EXPECT_EQ(planned.status, 0) << planned.err;
}

TEST_F(MeasureHostile, FiguresThatCannotBeRightAreRefusedOrSaid) {
    const Ran ran = Calc("--measure a.ts jump.ts pid.ts zero.mp4 big.mp4 --json");
    EXPECT_EQ(ran.status, 3);
    const std::string zero =
        "ovalith-calc: zero.mp4: damaged: its sample table gives its video samples no "
        "duration (99 of 100 have none), so there is no time to measure a rate over\n";
    const std::string big =
        "ovalith-calc: big.mp4: damaged: its sample table claims more than the file holds (a "
        "sample of 104857600 bytes at byte ";
    EXPECT_EQ(ran.err.substr(0, zero.size() + big.size()), zero + big) << ran.err;
    EXPECT_EQ(std::count(ran.err.begin(), ran.err.end(), '\n'), 2) << ran.err;
    const Json sources = Json::parse(ran.out).at("sources");
    ASSERT_EQ(sources.size(), 5u);
    const Json& once = sources[0].at("video").at(0);
    // Two recordings joined 3000 s apart: the bytes of both over the 8 s recorded.
    const Json& joined = sources[1].at("video").at(0);
    EXPECT_EQ(joined.at("bytes"), 2 * once.at("bytes").get<std::int64_t>());
    EXPECT_EQ(joined.at("duration_s"), 8.0);
    EXPECT_EQ(joined.at("mean_kbps_up"), once.at("mean_kbps_up"));
    EXPECT_EQ(joined.at("jumps"), 1);
    EXPECT_NEAR(joined.at("skipped_s").get<double>(), 2996.0, 0.1);
    EXPECT_NE(sources[1].at("notes").at(0).get<std::string>().find("jump once over 2996."),
              std::string::npos);
    // The video moving to another PID halfway: one stream of both halves.
    ASSERT_EQ(sources[2].at("video").size(), 1u) << sources[2].dump();
    const Json& moved = sources[2].at("video").at(0);
    EXPECT_EQ(moved.at("bytes"), 2 * once.at("bytes").get<std::int64_t>());
    EXPECT_EQ(moved.at("packets"), 2 * once.at("packets").get<std::int64_t>());
    EXPECT_EQ(moved.at("mean_kbps_up"), once.at("mean_kbps_up"));
    EXPECT_NE(sources[2].at("notes").at(0).get<std::string>().find("moves to another stream"),
              std::string::npos);
    EXPECT_FALSE(sources[3].at("ok").get<bool>());
    EXPECT_FALSE(sources[4].at("ok").get<bool>());
    // A plan row says beside it what its figures leave out.
    const Ran row = Calc("--measure jump.ts --plan-row");
    EXPECT_EQ(row.status, 0);
    EXPECT_NE(row.out.find("\njump.ts,h264," + once.at("mean_kbps_up").dump() + ",0,1,7\n"),
              std::string::npos)
        << row.out;
    EXPECT_EQ(row.err.find("ovalith-calc: jump.ts: note: its time stamps jump once over 2996."), 0u)
        << row.err;
}

TEST_F(MeasureHostile, HelpAndPlainWords) {
    const Ran help = Calc("--measure --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.find("ovalith-calc --measure: "), 0u) << help.out;
    EXPECT_EQ(help.err, "");
}

}  // namespace
