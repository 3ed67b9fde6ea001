#include "tests/measure/clips.h"

#include <stdlib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "tests/tools/read_file.h"

namespace ovalith::test {

namespace fs = std::filesystem;

Ran RunIn(const fs::path& dir, const std::string& command) {
    // The command's output goes to a folder of this call's own, never to fixed names that
    // another test running at the same time could write too.
    std::string pattern = (fs::temp_directory_path() / "ovalith-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        Ran failed;
        failed.status = -1;
        failed.err = "cannot make a temporary folder for the command's output";
        return failed;
    }
    const fs::path out = fs::path(pattern) / "out";
    const fs::path err = fs::path(pattern) / "err";
    const std::string shell = "cd '" + dir.string() + "' && (" + command + ") </dev/null >'" +
                              out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(shell.c_str());
    Ran ran;
    // std::system gives a wait status: the exit status is its second byte.
    ran.status = (raw & 0x7f) == 0 ? (raw >> 8) & 0xff : -1;
    ran.out = ReadWholeFile(out);
    ran.err = ReadWholeFile(err);
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return ran;
}

std::string MissingTools() {
    std::string missing;
    for (const char* tool : {"ffmpeg", "ffprobe", "python3"}) {
        const std::string check = std::string("command -v ") + tool + " >/dev/null";
        if (std::system(check.c_str()) != 0) {
            missing += missing.empty() ? tool : std::string(", ") + tool;
        }
    }
    return missing.empty() ? "" : missing + " not installed (scripts/deps.sh installs it)";
}

const std::vector<Clip>& Clips() {
    const std::string aac = " -map 1:a -c:a aac -b:a 32k";
    const std::string h264 = " -map 0:v -c:v libx264 -preset ultrafast -x264-params scenecut=0";
    const std::string h265 =
        " -map 0:v -c:v libx265 -preset ultrafast -x265-params log-level=error:scenecut=0";
    const std::string cbr264 = " -b:v 300k -minrate 300k -maxrate 300k -bufsize 150k";
    const std::string cbr265 = " -b:v 300k -maxrate 300k -bufsize 150k";
    static const std::vector<Clip> clips = {
        {"h264_cbr_g25_aac.mp4", h264 + cbr264 + " -g 25" + aac, 25, true},
        {"h264_vbr_g50.mkv", h264 + " -crf 30 -g 50", 50, false},
        {"h265_cbr_g25_aac.mp4", h265 + cbr265 + " -g 25 -tag:v hvc1" + aac, 25, true},
        {"h265_vbr_g50_aac.ts", h265 + " -crf 30 -g 50" + aac, 50, true},
        {"h264_vbr_g25_aac_frag.mp4",
         h264 + " -crf 28 -g 25 -movflags frag_keyframe+empty_moov+default_base_moof" + aac, 25,
         true},
        {"h264_cbr_g50.ts", h264 + cbr264 + " -g 50", 50, false},
        {"h264_vbr_g50_raw.h264", h264 + " -crf 30 -g 50 -f h264", 50, false},
        {"h265_cbr_g25_raw.h265", h265 + cbr265 + " -g 25 -f hevc", 25, false},
    };
    return clips;
}

std::string MakeClip(const fs::path& dir, const Clip& clip) {
    const Ran ran =
        RunIn(dir,
              "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=4 "
              "-f lavfi -i sine=frequency=440:sample_rate=16000:duration=4" +
                  clip.settings + " '" + clip.file + "'");
    return ran.status == 0 ? "" : "ffmpeg could not make " + clip.file + ": " + ran.err;
}

std::vector<ProbedStream> Probe(const fs::path& file) {
    const Ran ran = RunIn(file.parent_path(),
                          "ffprobe -v error -of json -show_entries "
                          "stream=index,codec_type,time_base:packet=stream_index,dts,duration,"
                          "size,flags '" +
                              file.filename().string() + "'");
    const auto json = nlohmann::json::parse(ran.out, nullptr, false);
    std::vector<ProbedStream> streams;
    if (json.is_discarded()) {
        return streams;
    }
    std::vector<int> slot;  // stream index -> position in `streams`, -1 for others
    for (const auto& s : json.value("streams", nlohmann::json::array())) {
        const std::string type = s.value("codec_type", "");
        const auto index = s.value("index", 0);
        slot.resize(std::max<std::size_t>(slot.size(), static_cast<std::size_t>(index) + 1), -1);
        if (type != "video" && type != "audio") {
            continue;
        }
        ProbedStream stream;
        stream.type = type;
        const std::string base = s.value("time_base", "1/1");
        stream.num = std::stoll(base.substr(0, base.find('/')));
        stream.den = std::stoll(base.substr(base.find('/') + 1));
        slot[static_cast<std::size_t>(index)] = static_cast<int>(streams.size());
        streams.push_back(stream);
    }
    for (const auto& p : json.value("packets", nlohmann::json::array())) {
        const auto index = static_cast<std::size_t>(p.value("stream_index", 0));
        if (index >= slot.size() || slot[index] < 0) {
            continue;
        }
        RefPacket packet;
        if (p.contains("dts")) {
            packet.dts = p["dts"].get<std::int64_t>();
        }
        packet.duration = p.value("duration", std::int64_t{0});
        packet.size = std::stoll(p.value("size", std::string("0")));
        packet.key = p.value("flags", std::string()).starts_with("K");
        streams[static_cast<std::size_t>(slot[index])].packets.push_back(packet);
    }
    return streams;
}

// The first stream of `type` in ffprobe's reading.
const ProbedStream* First(const std::vector<ProbedStream>& streams, const std::string& type) {
    for (const ProbedStream& s : streams) {
        if (s.type == type) {
            return &s;
        }
    }
    return nullptr;
}

// The figures of a video stream in the JSON output, as the integers they were made from.
measure::StreamFigures FromJson(const nlohmann::json& v) {
    const auto scaled = [&v](const char* key, double by) {
        return static_cast<std::int64_t>(std::llround(v.at(key).get<double>() * by));
    };
    measure::StreamFigures f;
    f.packets = v.at("packets");
    f.bytes = v.at("bytes");
    f.durationMs = scaled("duration_s", 1000);
    f.meanBps = scaled("mean_kbps", 1000);
    f.meanKbps = v.at("mean_kbps_up");
    f.fpsX100 = scaled("fps", 100);
    f.windowSeconds = v.at("window_s");
    f.windows = v.at("windows");
    f.wholeWindows = v.at("whole_windows");
    f.peakBps = scaled("peak_kbps", 1000);
    f.peakKbps = v.at("peak_kbps_up");
    f.p95Bps = scaled("p95_kbps", 1000);
    f.p95Kbps = v.at("p95_kbps_up");
    f.peakOverMeanX100 = scaled("peak_over_mean", 100);
    f.keyFrames = v.at("key_frames");
    f.keyShareX100 = scaled("key_share_pct", 100);
    f.gops = v.at("gops");
    f.gopMeanX100 = scaled("gop_mean", 100);
    if (v.contains("jumps")) {
        f.jumps = v.at("jumps");
        f.skippedMs = scaled("skipped_s", 1000);
    }
    f.gopLongest = v.at("gop_longest");
    return f;
}

std::string Show(const measure::StreamFigures& f) {
    std::ostringstream out;
    out << f.packets << " packets, " << f.bytes << " B, " << f.durationMs << " ms, mean "
        << f.meanBps << "/" << f.meanKbps << ", fps " << f.fpsX100 << ", " << f.windows
        << " windows, peak " << f.peakBps << "/" << f.peakKbps << ", p95 " << f.p95Bps << "/"
        << f.p95Kbps << ", peak/mean " << f.peakOverMeanX100 << ", keys " << f.keyFrames << " "
        << f.keyShareX100 << ", gops " << f.gops << " " << f.gopMeanX100 << " " << f.gopLongest
        << ", jumps " << f.jumps << " " << f.skippedMs;
    return out.str();
}

// Starts a program in the background; its process id.
std::string Background(const fs::path& dir, const std::string& command) {
    const Ran ran = RunIn(dir, command + " >/dev/null 2>&1 & echo $!");
    return ran.out.substr(0, ran.out.find('\n'));
}

// A free TCP port on 127.0.0.1.
std::string FreePort(const fs::path& dir) {
    const Ran ran = RunIn(dir,
                          "python3 -c 'import socket; s = socket.socket(); "
                          "s.bind((\"127.0.0.1\", 0)); print(s.getsockname()[1])'");
    return ran.out.substr(0, ran.out.find('\n'));
}

Server StartServer(const fs::path& dir, const std::string& name, const std::string& script) {
    std::ofstream(dir / name, std::ios::binary) << kReportPort << script;
    const fs::path portFile = dir / (name + ".port");
    fs::remove(portFile);
    Server server;
    server.pid = Background(dir, "exec python3 '" + name + "' '" + portFile.string() + "'");
    for (int i = 0; i < 200 && server.port.empty(); ++i) {
        const std::string out = ReadWholeFile(portFile);
        if (out.ends_with('\n')) {
            server.port = out.substr(0, out.size() - 1);
        } else {
            RunIn("/tmp", "sleep 0.1");
        }
    }
    if (!server.port.empty() && !WaitListening(server.port)) server.port.clear();
    return server;
}

// Waits up to 20 s until something listens on `port` of 127.0.0.1 (without connecting:
// a one-client server must keep its one client for the test).
bool WaitListening(const std::string& port) {
    char hex[16];
    std::snprintf(hex, sizeof hex, ":%04X ", static_cast<unsigned>(std::stoi(port)));
    for (int i = 0; i < 200; ++i) {
        std::istringstream table(ReadWholeFile("/proc/net/tcp"));
        for (std::string line; std::getline(table, line);) {
            // local address, remote address, state 0A: listening
            if (line.find(std::string("0100007F") + hex) != std::string::npos &&
                line.find(" 0A ") != std::string::npos) {
                return true;
            }
        }
        RunIn("/tmp", "sleep 0.1");
    }
    return false;
}

}  // namespace ovalith::test
