#pragma once
// Clips for the measurement tests, made by the ffmpeg command at test time, and their
// packets as ffprobe reads them: an independent reading of the same files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

}  // namespace ovalith::test
