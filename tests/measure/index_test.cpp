// A whole MP4/MOV recording counted from its sample index gives exactly the figures of
// reading every packet, and those of ffprobe's packets; the recordings the index cannot
// stand in for (fragments, a cut file, H.264 with recovery points, whose key flags the
// walk leaves to FFmpeg's parser) are read packet by packet, with the same result.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "measure/measure_source.h"
#include "tests/measure/clip_suite.h"
#include "tests/measure/clips.h"
#include "tests/tools/read_file.h"

namespace {

namespace fs = std::filesystem;
using ovalith::measure::MeasureOptions;
using ovalith::measure::MeasureSource;
using ovalith::measure::SourceResult;
using ovalith::measure::StreamFigures;
using ovalith::test::Clip;
using ovalith::test::First;
using ovalith::test::Probe;
using ovalith::test::ProbedStream;
using ovalith::test::ReferenceFigures;
using ovalith::test::Show;

const std::string kH264 = " -map 0:v -c:v libx264 -preset ultrafast -x264-params scenecut=0";
const std::string kH265 =
    " -map 0:v -c:v libx265 -preset ultrafast -x265-params log-level=error:scenecut=0";
const std::string kH264B = " -map 0:v -c:v libx264 -preset medium -crf 30";
const std::string kAac = " -map 1:a -c:a aac -b:a 32k";

// A clip, or a copy of one changed after it was made.
struct Case {
    Clip clip;
    std::string from;        // the clip this one is a changed copy of; empty: made by ffmpeg
    std::string change;      // "cut": its first half; "no-stss": its sync-sample table renamed away
    bool fromIndex = false;  // counted from the index
};

const Case kCases[] = {
    {{"ix_h265_cbr_g25_aac.mp4", kH265 + " -b:v 300k -maxrate 300k -bufsize 150k -g 25" + kAac},
     "",
     "",
     true},
    {{"ix_h265_vbr_g50_aac.mov", kH265 + " -crf 30 -g 50" + kAac}, "", "", true},
    {{"ix_h265_vbr_g25_fast.mp4", kH265 + " -crf 30 -g 25 -movflags +faststart"}, "", "", true},
    // Every sample a key frame by the index, and so as packets: no parser looks at them.
    {{"ix_h265_nostss.mov", ""}, "ix_h265_vbr_g50_aac.mov", "no-stss", true},
    // The index lies beyond the end of a cut file: read, and reported as cut.
    {{"ix_h265_fast_cut.mp4", ""}, "ix_h265_vbr_g25_fast.mp4", "cut", false},
    // Key flags of H.264 come from FFmpeg's parser, and the walk of each sample's NAL
    // units gives them: without a sync-sample table the index says every frame is a key
    // frame, the packets only the IDR frames.
    {{"ix_h264_g25_aac.mp4", kH264 + " -crf 30 -g 25" + kAac}, "", "", true},
    {{"ix_h264_nostss.mp4", ""}, "ix_h264_g25_aac.mp4", "no-stss", true},
    {{"ix_h264_cbr_g50_fast.mov",
      kH264 + " -b:v 300k -minrate 300k -maxrate 300k -bufsize 150k -g 50 -movflags +faststart"},
     "",
     "",
     true},
    // B frames: composition offsets, decode order unlike display order.
    {{"ix_h264_b_g50_aac.mp4", kH264B + " -g 50" + kAac}, "", "", true},
    {{"ix_h264_b_nostss.mp4", ""}, "ix_h264_b_g50_aac.mp4", "no-stss", true},
    // Recovery points make the parser key frames that are not IDR (I frames of an open
    // GOP, P frames of intra refresh): read packet by packet.
    {{"ix_h264_open_gop.mp4", kH264B + " -g 25 -x264-params open-gop=1" + kAac}, "", "", false},
    {{"ix_h264_intra_refresh.mp4",
      " -map 0:v -c:v libx264 -preset ultrafast -crf 30 -g 25 -x264-params intra-refresh=1"},
     "",
     "",
     false},
    {{"ix_h264_cut.mov", ""}, "ix_h264_cbr_g50_fast.mov", "cut", false},
    // Fragments: samples the header does not count, with or without an index of them.
    {{"ix_h265_frag.mp4",
      kH265 + " -crf 30 -g 25 -movflags frag_keyframe+empty_moov+default_base_moof" + kAac},
     "",
     "",
     false},
    {{"ix_h265_frag_moov.mp4", kH265 + " -crf 30 -g 25 -movflags frag_keyframe" + kAac},
     "",
     "",
     false},
    // The header counts only the samples before the first fragment, and the demuxer
    // reads the other fragments only when it comes to them, by the fragment index: the
    // last packet shows the index was not the whole recording.
    {{"ix_h265_frag_sidx.mp4", kH265 + " -crf 30 -g 25 -movflags frag_keyframe+global_sidx" + kAac},
     "",
     "",
     false},
};

// Makes the copy `c` describes of an existing clip; an error text or "".
std::string Derive(const fs::path& dir, const Case& c) {
    const fs::path from = dir / c.from;
    const fs::path to = dir / c.clip.file;
    std::string bytes = ovalith::test::ReadWholeFile(from);
    if (c.change == "cut") {
        bytes.resize(bytes.size() / 2);
    } else {
        const std::size_t at = bytes.find("stss");
        if (at == std::string::npos) {
            return c.from + " has no sync-sample table";
        }
        bytes.replace(at, 4, "free");
    }
    std::ofstream(to, std::ios::binary) << bytes;
    return fs::file_size(to) == bytes.size() ? "" : "cannot write " + to.string();
}

class MeasureIndex : public ovalith::test::ClipSuite<MeasureIndex> {
public:
    static std::string Make(const fs::path& dir) {
        for (const Case& c : kCases) {
            const std::string problem =
                c.from.empty() ? ovalith::test::MakeClip(dir, c.clip) : Derive(dir, c);
            if (!problem.empty()) {
                return problem;
            }
        }
        return "";
    }
};

std::string Outcome(const SourceResult& r) {
    return "error '" + r.error + "', complete " + std::to_string(r.complete) + " '" + r.stopReason +
           "', declared " + std::to_string(r.declaredMs) + " ms";
}

TEST_F(MeasureIndex, IndexedRecordingsGiveTheFiguresOfTheirPackets) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.clip.file);
        const std::string file = (s_dir / c.clip.file).string();
        MeasureOptions options;
        options.windowSeconds = 1;
        const SourceResult counted = MeasureSource(file, options);
        options.readEveryPacket = true;
        const SourceResult read = MeasureSource(file, options);
        EXPECT_EQ(counted.fromIndex, c.fromIndex);
        EXPECT_FALSE(read.fromIndex);
        ASSERT_TRUE(counted.error.empty()) << counted.error;
        EXPECT_EQ(Outcome(counted), Outcome(read));
        ASSERT_EQ(counted.video.size(), read.video.size());
        ASSERT_EQ(counted.audio.size(), read.audio.size());
        for (std::size_t i = 0; i < counted.video.size(); ++i) {
            EXPECT_EQ(Show(counted.video[i].figures), Show(read.video[i].figures));
        }
        for (std::size_t i = 0; i < counted.audio.size(); ++i) {
            EXPECT_EQ(Show(counted.audio[i].figures), Show(read.audio[i].figures));
        }
        // And as ffprobe reads the packets.
        const std::vector<ProbedStream> probed = Probe(file);
        const auto asProbed = [&probed](const char* type, const auto& streams) {
            const ProbedStream* p = First(probed, type);
            ASSERT_EQ(p != nullptr, !streams.empty()) << type;
            if (p != nullptr) {
                EXPECT_EQ(Show(streams[0].figures),
                          Show(ReferenceFigures(p->packets, p->num, p->den, 1)))
                    << type;
            }
        };
        asProbed("video", counted.video);
        asProbed("audio", counted.audio);
    }
}

// The clips that fall back for their recovery points have them: x264 writes each as an
// SEI unit of its own, whose first message is of type 6.
TEST_F(MeasureIndex, TheRecoveryPointClipsHoldRecoveryPoints) {
    for (const char* file : {"ix_h264_open_gop.mp4", "ix_h264_intra_refresh.mp4"}) {
        const std::string bytes = ovalith::test::ReadWholeFile(s_dir / file);
        int found = 0;
        for (std::size_t at = 0; at + 6 <= bytes.size(); ++at) {
            found += bytes.compare(at, 3, std::string(3, '\0')) == 0 &&
                     static_cast<unsigned char>(bytes[at + 3]) < 16 && bytes[at + 4] == 6 &&
                     bytes[at + 5] == 6;
        }
        EXPECT_GE(found, 3) << file;  // one in each GOP after the first, at least
    }
}

TEST_F(MeasureIndex, ACutIndexedRecordingIsStillReportedCut) {
    MeasureOptions options;
    const SourceResult r = MeasureSource((s_dir / "ix_h265_fast_cut.mp4").string(), options);
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.stopReason.find("the file ends at "), 0u) << r.stopReason;
    EXPECT_NE(r.stopReason.find(" of the 4.000 s its header declares"), std::string::npos)
        << r.stopReason;
}

}  // namespace
