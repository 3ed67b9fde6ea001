#include "tests/measure/clips.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

#include "tests/tools/read_file.h"

namespace ovalith::test {

namespace fs = std::filesystem;

Ran RunIn(const fs::path& dir, const std::string& command) {
    const fs::path out = dir / ".out";
    const fs::path err = dir / ".err";
    const std::string shell = "cd '" + dir.string() + "' && (" + command + ") </dev/null >'" +
                              out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(shell.c_str());
    Ran ran;
    // std::system gives a wait status: the exit status is its second byte.
    ran.status = (raw & 0x7f) == 0 ? (raw >> 8) & 0xff : -1;
    ran.out = ReadWholeFile(out);
    ran.err = ReadWholeFile(err);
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

}  // namespace ovalith::test
