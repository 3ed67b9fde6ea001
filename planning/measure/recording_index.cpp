#include "planning/measure/recording_index.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace ovalith::measure {

namespace {

// When the index may stand in for reading the samples. FFmpeg 5.1's MP4/MOV demuxer makes
// each packet from its sample index: the size, the decode time stamp, the key flag of the
// sync-sample table, and as duration the gap to the next sample (the last one's: to the
// track's end). av_read_frame passes the packet on unchanged unless the demuxer asked for a
// parser, and for H.264 it does: the parser's reading of the frame's NAL units, not the
// index, sets the key flag (without a sync-sample table every entry is a key frame, but
// only the IDR frames are keyed packets). H.265 and AAC get no parser, and their packets
// were the index entries exactly, clip for clip. Hence only those codecs; only an index that
// holds every sample (as many as the time-to-sample table counts: the samples of fragments
// are not counted there) and lies inside the file (a cut file is read packet by packet,
// which reports where it ends); time stamps that never go back. The last packet of each
// stream is read through av_read_frame: it must be the index's last entry with nothing
// after it, and it gives that packet's duration. Durations count only through a stream's
// end, the latest packet end, and no packet ends after the last one: each lasts the gap to
// the next, or, where a composition offset table leaves durations to libavformat, one
// frame at the stream's frame rate.
constexpr const char* kMovDemuxer = "mov,mp4,m4a,3gp,3g2,mj2";

bool WithoutParser(AVCodecID codec) {
    return codec == AV_CODEC_ID_HEVC || codec == AV_CODEC_ID_AAC;
}

// One index entry, copied: an entry's address lasts only until the next call on its stream.
struct Entry {
    std::int64_t pos = 0;
    std::int64_t timestamp = 0;
    int size = 0;
    bool key = false;
};

Entry EntryAt(AVStream* stream, int at) {
    const AVIndexEntry* e = avformat_index_get_entry(stream, at);
    return e == nullptr ? Entry{-1, AV_NOPTS_VALUE, 0, false}
                        : Entry{e->pos, e->timestamp, e->size, (e->flags & AVINDEX_KEYFRAME) != 0};
}

// Every sample in the index, each inside the file, time stamps known, never going back,
// and no gap between two beyond what a time stamp holds.
bool Whole(AVStream* stream, std::int64_t fileSize) {
    const int count = avformat_index_get_entries_count(stream);
    if (count != stream->nb_frames) {
        return false;
    }
    std::int64_t previous = 0;
    for (int i = 0; i < count; ++i) {
        const Entry e = EntryAt(stream, i);
        if (e.size <= 0 || e.pos < 0 || e.pos > fileSize - e.size ||
            e.timestamp == AV_NOPTS_VALUE) {
            return false;
        }
        if (i > 0 &&
            (e.timestamp < previous ||
             (previous < 0 && e.timestamp > std::numeric_limits<std::int64_t>::max() + previous))) {
            return false;
        }
        previous = e.timestamp;
    }
    return true;
}

// The last packet av_read_frame gave for a stream.
struct Seen {
    bool any = false;
    std::int64_t pos = 0;
    std::int64_t dts = 0;
    std::int64_t duration = 0;
    int size = 0;
    bool key = false;
};

// Reads from just before the earliest of the streams' last entries to the end: each
// stream's last packet must be its last entry, and the index must not have grown (the
// demuxer found no samples it did not list). Gives each last packet's duration.
bool ReadTail(AVFormatContext* context, std::span<const IndexedStream> streams,
              std::vector<std::int64_t>& lastDurations) {
    const AVRational mainBase = context->streams[streams[0].index]->time_base;
    std::int64_t target = std::numeric_limits<std::int64_t>::max();
    for (const IndexedStream& s : streams) {
        AVStream* stream = context->streams[s.index];
        const int count = avformat_index_get_entries_count(stream);
        if (count > 0) {
            const Entry last = EntryAt(stream, count - 1);
            target = std::min(
                target,
                av_rescale_q_rnd(last.timestamp, stream->time_base, mainBase,
                                 static_cast<AVRounding>(AV_ROUND_DOWN | AV_ROUND_PASS_MINMAX)));
        }
    }
    if (target == std::numeric_limits<std::int64_t>::max() ||
        av_seek_frame(context, streams[0].index, target, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) <
            0) {
        return false;
    }
    std::vector<Seen> seen(streams.size());
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr) {
        return false;
    }
    int code = 0;
    while ((code = av_read_frame(context, packet)) >= 0) {
        for (std::size_t i = 0; i < streams.size(); ++i) {
            if (streams[i].index == packet->stream_index) {
                seen[i] = {true,         packet->pos,
                           packet->dts,  packet->duration,
                           packet->size, (packet->flags & AV_PKT_FLAG_KEY) != 0};
            }
        }
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    if (code != AVERROR_EOF) {
        return false;
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        AVStream* stream = context->streams[streams[i].index];
        const int count = avformat_index_get_entries_count(stream);
        if (count != stream->nb_frames) {
            return false;
        }
        if (count == 0) {
            if (seen[i].any) {
                return false;
            }
            continue;
        }
        const Entry last = EntryAt(stream, count - 1);
        if (!seen[i].any || seen[i].pos != last.pos || seen[i].dts != last.timestamp ||
            seen[i].size != last.size || seen[i].key != last.key) {
            return false;
        }
        lastDurations[i] = seen[i].duration;
    }
    return true;
}

}  // namespace

IndexOutcome CountFromIndex(AVFormatContext* context, std::span<const IndexedStream> streams) {
    if (streams.empty() || context->iformat == nullptr || context->pb == nullptr ||
        std::strcmp(context->iformat->name, kMovDemuxer) != 0) {
        return IndexOutcome::Unusable;
    }
    const std::int64_t fileSize = avio_size(context->pb);
    if (fileSize <= 0) {
        return IndexOutcome::Unusable;
    }
    for (const IndexedStream& s : streams) {
        AVStream* stream = context->streams[s.index];
        if (!WithoutParser(stream->codecpar->codec_id) || !Whole(stream, fileSize)) {
            return IndexOutcome::Unusable;
        }
    }
    std::vector<std::int64_t> lastDurations(streams.size(), 0);
    if (!ReadTail(context, streams, lastDurations)) {
        return IndexOutcome::MeasureAgain;
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        AVStream* stream = context->streams[streams[i].index];
        const int count = avformat_index_get_entries_count(stream);
        Entry entry = EntryAt(stream, 0);
        for (int at = 0; at < count; ++at) {
            const Entry next = at + 1 < count ? EntryAt(stream, at + 1) : Entry{};
            // Whole() saw the gaps fit; the index is checked again as it is counted.
            std::int64_t duration = lastDurations[i];
            if (at + 1 < count &&
                (next.timestamp < entry.timestamp ||
                 __builtin_sub_overflow(next.timestamp, entry.timestamp, &duration))) {
                return IndexOutcome::MeasureAgain;
            }
            if (streams[i].stats->Add(entry.timestamp, duration, entry.size, entry.key) ==
                AddResult::TimeTooLong) {
                return IndexOutcome::TimeTooLong;
            }
            entry = next;
        }
    }
    return IndexOutcome::Counted;
}

}  // namespace ovalith::measure
