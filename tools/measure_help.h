#pragma once
// The texts of ovalith-calc --measure --help. The limits they name are measure_limits.h's.

#include <string>

#include "measure/measure_limits.h"

namespace ovalith::calc {

namespace measure_help_detail {

inline std::string N(std::int64_t value) { return std::to_string(value); }

}  // namespace measure_help_detail

/// Help of --measure.
inline constexpr const char* kMeasureHelp =
    "Files (MP4/MOV, fragmented MP4, Matroska, MPEG-TS, raw H.264/H.265) or stream URLs "
    "(rtsp://, http://, https://) to measure, one after another";
/// Help of --seconds.
inline std::string MeasureSecondsHelp() {
    using measure_help_detail::N;
    return "Measure only the first N seconds, " + N(measure::kMinSeconds) + ".." +
           N(measure::kMaxSeconds) + " (default: files whole, streams " +
           N(measure::kDefaultLiveSeconds) + ")";
}
/// Help of --window.
inline std::string MeasureWindowHelp() {
    using measure_help_detail::N;
    return "Window of the busiest and 95th-percentile figures, " + N(measure::kMinSeconds) + ".." +
           N(measure::kMaxWindowSeconds) + " seconds (default " +
           N(measure::kDefaultWindowSeconds) + ")";
}
/// Help of --use.
inline constexpr const char* kMeasureUseHelp =
    "Rate a plan row takes as kbps: mean, p95 or peak window (default mean)";
/// Help of --timeout.
inline std::string MeasureTimeoutHelp() {
    using measure_help_detail::N;
    return "Longest wait for a source to answer, " + N(measure::kMinSeconds) + ".." +
           N(measure::kMaxTimeoutSeconds) + " seconds (default " +
           N(measure::kDefaultTimeoutSeconds) + ")";
}
/// Help of --plan-row.
inline constexpr const char* kMeasurePlanRowHelp =
    "Print a plan (header, then one row per measured source) that --plan reads";

/// First lines and the rest of ovalith-calc --measure --help.
inline std::string MeasureDescription() {
    using measure_help_detail::N;
    return "ovalith-calc --measure: the bitrates that recordings and live cameras really send,\n"
           "read with FFmpeg's demuxers: packets are counted, never decoded.\n"
           "\n"
           "WHAT IS MEASURED\n"
           "  For each video stream: codec, size, frame rate (packets / duration), duration,\n"
           "  bytes, mean kbit/s = bytes x 8 / duration, the busiest window and the 95th\n"
           "  percentile of the windows (nearest rank: the ceil(0.95 n)-th smallest), busiest\n"
           "  over mean, the key frames' share of the bytes and the GOP length in frames. For\n"
           "  each audio stream: codec and mean kbit/s.\n"
           "  A packet's time is its decode time stamp; a packet without one (raw streams),\n"
           "  or whose stamp goes back, follows the previous packet by that one's duration;\n"
           "  a stamp more than " +
           N(measure::kMaxGapSeconds) +
           " s past the previous packet's end is a jump over time not\n"
           "  recorded: the packet follows directly, and the jump is said, not measured.\n"
           "  Duration runs from the first packet's time to the latest packet end. Windows of\n"
           "  --window seconds start at the first packet; only whole windows count, and a\n"
           "  stream shorter than one window is one window: the whole stream. A GOP runs from\n"
           "  a key frame to the next; mean and longest are over the GOPs that end inside the\n"
           "  measurement (the one GOP measured when none does). Computed exactly; kbit/s =\n"
           "  1000 bit/s shown rounded down to 1 bit/s, shares and ratios rounded down to two\n"
           "  decimals; the kbps of plan rows and the *_up figures of JSON round up.\n"
           "\n"
           "SOURCES\n"
           "  A recording file, read by its name alone whatever the name looks like, or an\n"
           "  rtsp://, rtsps://, http:// or https:// URL; nothing else. A FIFO, device or\n"
           "  folder is refused, as is any other protocol (file:, pipe:, udp://, ...), and a\n"
           "  file that refers to others (HLS playlist, DASH manifest, SDP, concat list):\n"
           "  nothing it names is opened. A stream reaches further addresses of those four\n"
           "  kinds only (an HLS playlist's segments), never listening for connections.\n"
           "  Files are read whole unless --seconds is given; streams for --seconds (default\n"
           "  " +
           N(measure::kDefaultLiveSeconds) +
           ") of their own time, RTSP interleaved over TCP. --timeout bounds each wait for\n"
           "  an answer. A login in a URL (rtsp://user:password@host/..., any character up\n"
           "  to the last @) and the values of login parameters (password, pwd, pw, token,\n"
           "  key, auth, secret, user, ... in a query, path or ;parameters) are never shown:\n"
           "  messages, reports and plan rows give the URL without them. FFmpeg's own\n"
           "  messages are silenced for the same reason. Names are printed with control\n"
           "  characters and bytes that are not UTF-8 as \\xNN.\n"
           "  An MP4/MOV whose sample table claims more than the file holds, or gives its\n"
           "  video no duration, is damaged. A stream that carries on another once that one\n"
           "  ends (a TS whose video changes its PID) is counted as that one, and said.\n"
           "\n"
           "OUTPUT\n"
           "  Text: a block per source, with a Note: line for what the figures leave out or\n"
           "  join. --json: {\"sources\":[...]}, each with source, name (a name that is not\n"
           "  UTF-8 with U+FFFD for its bad bytes and name_not_utf8) and ok, then error, or\n"
           "  complete, notes, video and audio figures. --plan-row: the\n"
           "  header name,codec,kbps,audio_kbps,cameras,days and one row per measured\n"
           "  source: name is the file name or the URL's host and path; codec h264 or h265\n"
           "  (empty for others); kbps is the first video stream's mean (or --use p95|peak);\n"
           "  audio_kbps the sum of the audio streams' means; cameras 1 and days 7, the\n"
           "  start-up values, to be edited for the site before --plan reads the file. A row\n"
           "  --plan would refuse (a name with control or direction characters or bytes\n"
           "  that are not UTF-8, a name \"site\", a rate of 0) is not written, and said;\n"
           "  notes go to stderr beside the rows.\n"
           "\n"
           "EXIT STATUS\n"
           "  0 every source measured whole; 3 some source could not be measured or stopped\n"
           "  early (one line on stderr naming it and what went wrong; the others are still\n"
           "  measured and printed, a stopped one with the seconds it covers); 2 bad option\n"
           "  (nothing measured) or a build that cannot measure; 1 output not written.\n"
           "\n"
           "EXAMPLES\n"
           "  ovalith-calc --measure cams/*.mp4\n"
           "  ovalith-calc --measure 'rtsp://viewer:secret@192.168.1.64/live/main' \\\n"
           "      --seconds 120 --window 10 --json\n"
           "  ovalith-calc --measure cams/*.mp4 --use p95 --plan-row > plan.csv\n";
}

}  // namespace ovalith::calc
