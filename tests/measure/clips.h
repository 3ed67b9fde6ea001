#pragma once
// Clips for the measurement tests, made by the ffmpeg command at test time, and their
// packets as ffprobe reads them: an independent reading of the same files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/measure/reference_figures.h"

namespace ovalith::test {

/// What a command gave.
struct Ran {
    int status = -1;  ///< exit status, -1 when it did not exit normally
    std::string out;  ///< standard output
    std::string err;  ///< standard error
};

/// Runs shell `command` in `dir`, standard input empty.
Ran RunIn(const std::filesystem::path& dir, const std::string& command);

/// One line naming the test tools (ffmpeg, ffprobe, python3) missing from PATH; empty when
/// all are there.
std::string MissingTools();

/// A clip and the settings it was made with.
struct Clip {
    std::string file;      ///< file name
    std::string settings;  ///< ffmpeg output options
    int gop = 0;           ///< key frame interval it was made with
    bool audio = false;    ///< made with an audio stream
};

/// The clips: CBR and VBR, GOP 25 and 50, with and without audio, H.264 and H.265, MP4,
/// fragmented MP4, Matroska, MPEG-TS and raw streams; 4 s of 160x120 at 25 frames/s.
const std::vector<Clip>& Clips();

/// Makes `clip` in `dir`; the error text of ffmpeg when it fails.
std::string MakeClip(const std::filesystem::path& dir, const Clip& clip);

/// One stream as ffprobe reads it.
struct ProbedStream {
    std::string type;  ///< "video" or "audio"
    std::int64_t num = 1;
    std::int64_t den = 1;
    std::vector<RefPacket> packets;  ///< in the order read
};

/// The video and audio streams of `file` with their packets, by ffprobe -show_packets.
std::vector<ProbedStream> Probe(const std::filesystem::path& file);

/// The first stream of `type` in ffprobe's reading, or null.
const ProbedStream* First(const std::vector<ProbedStream>& streams, const std::string& type);

/// The figures of a video stream in --json output, as the integers they were made from.
measure::StreamFigures FromJson(const nlohmann::json& v);

/// The figures in one line, for comparing them whole.
std::string Show(const measure::StreamFigures& f);

/// Starts shell `command` in the background in `dir`; its process id.
std::string Background(const std::filesystem::path& dir, const std::string& command);

/// A TCP port on 127.0.0.1 that nothing listened on a moment ago: for addresses that must
/// find no server, or for a server that cannot choose its own port. A server of the tests'
/// own binds port 0 instead (StartServer), so no other program can take its port first.
std::string FreePort(const std::filesystem::path& dir);

/// A server started by StartServer: its process id and the port it listens on (empty when
/// it did not start within 20 s).
struct Server {
    std::string pid;
    std::string port;
};

/// Starts `script`, Python source of a server, from a file `name` in `dir`: it binds
/// 127.0.0.1 port 0 (the system picks a free one) and writes the port it got with a newline
/// to the file named by its first argument (kReportPort does that); returns once the port
/// is known and something listens on it.
Server StartServer(const std::filesystem::path& dir, const std::string& name,
                   const std::string& script);

/// Python, for StartServer's scripts: report_port(port) writes the port where the test
/// reads it, whole (a new file renamed into place).
inline constexpr const char* kReportPort =
    "import os, sys\n"
    "def report_port(port):\n"
    "    with open(sys.argv[1] + '.new', 'w') as f: f.write('%d\\n' % port)\n"
    "    os.rename(sys.argv[1] + '.new', sys.argv[1])\n";

/// Waits up to 20 s until something listens on `port` of 127.0.0.1, without connecting
/// (a one-client server keeps its one client for the test).
bool WaitListening(const std::string& port);

}  // namespace ovalith::test
