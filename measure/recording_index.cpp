#include "measure/recording_index.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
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
// were the index entries exactly, clip for clip. Hence those codecs (and H.264 as below);
// only an index that holds every sample (as many as the time-to-sample table counts: the
// samples of fragments are not counted there) and lies inside the file (a cut file is read
// packet by packet, which reports where it ends); time stamps that never go back. The last
// packet of each stream is read through av_read_frame: it must be the index's last entry
// with nothing after it, and it gives that packet's duration. Durations count only through a
// stream's end, the latest packet end, and no packet ends after the last one: each lasts
// the gap to the next, or, where a composition offset table leaves durations to
// libavformat, one frame at the stream's frame rate.
//
// H.264 is counted from the index all the same, its key flags read as FFmpeg 5.1's parser
// reads them (libavcodec/h264_parser.c parse_nal_units, with the avcC's length prefixes):
// the first slice decides, an IDR slice is a key frame, a P or B slice is not unless a
// recovery point SEI came before it; an I slice that is not IDR is a key frame when its
// parameter sets allow one reference frame. The walk reads each sample's length prefixes
// and NAL headers, the small units before the first slice whole, and that slice's first
// bytes; a recovery point, a non-IDR I slice, a unit it cannot walk as the parser would, or
// a sample with no slice is Unknown, and the recording is read packet by packet. The
// parser's length prefix size is the avcC's only if it could decode the avcC's parameter
// sets (otherwise it finds no slice, and no key frame, anywhere): the first sample the walk
// keys is read through av_read_frame and must come out keyed, as the last one must come
// out as the walk says.
constexpr const char* kMovDemuxer = "mov,mp4,m4a,3gp,3g2,mj2";

bool WithoutParser(AVCodecID codec) {
    return codec == AV_CODEC_ID_HEVC || codec == AV_CODEC_ID_AAC;
}

// Packets av_read_frame may give, after a seek, before the one of the stream sought.
constexpr int kPacketsToSought = 64;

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
// stream's last packet must be its last entry, keyed as `lastKeys` says, and the index
// must not have grown (the demuxer found no samples it did not list). Gives each last
// packet's duration.
bool ReadTail(AVFormatContext* context, std::span<const IndexedStream> streams,
              const std::vector<bool>& lastKeys, std::vector<std::int64_t>& lastDurations) {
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
            seen[i].size != last.size || seen[i].key != lastKeys[i]) {
            return false;
        }
        lastDurations[i] = seen[i].duration;
    }
    return true;
}

// Where a stream's key flags come from: its index, or its H.264 samples' NAL units.
class Keys {
public:
    // Keys for `stream`; Usable() false when neither gives its packets' flags.
    Keys(AVStream* stream, ByteReader* bytes) : m_bytes(bytes) {
        const AVCodecParameters* codec = stream->codecpar;
        if (WithoutParser(codec->codec_id)) {
            m_usable = true;
        } else if (codec->codec_id == AV_CODEC_ID_H264 && bytes != nullptr &&
                   codec->extradata != nullptr && codec->extradata_size > 0) {
            const std::optional<int> prefix = AvccNalLengthSize(
                std::span(codec->extradata, static_cast<std::size_t>(codec->extradata_size)));
            if (prefix) {
                m_samples.emplace(*prefix);
                m_usable = true;
            }
        }
    }

    bool Usable() const { return m_usable; }
    bool FromSamples() const { return m_samples.has_value(); }

    SampleKey Of(const Entry& e) {
        if (!m_samples) {
            return e.key ? SampleKey::Key : SampleKey::NotKey;
        }
        return m_samples->Classify(*m_bytes, e.pos, e.size);
    }

private:
    ByteReader* m_bytes;
    std::optional<H264SampleKeys> m_samples;
    bool m_usable = false;
};

// Whether the first sample the walk keys comes out of av_read_frame keyed (with no key
// sample at all, the walk and a parser finding no slice agree anyway), or a sample before
// it cannot be walked.
enum class Probe { Agrees, Unwalkable, Differs };
Probe FirstKeyAgrees(AVFormatContext* context, int index, Keys& keys) {
    AVStream* stream = context->streams[index];
    const int count = avformat_index_get_entries_count(stream);
    int first = 0;
    for (; first < count; ++first) {
        const SampleKey key = keys.Of(EntryAt(stream, first));
        if (key == SampleKey::Unknown) {
            return Probe::Unwalkable;
        }
        if (key == SampleKey::Key) {
            break;
        }
    }
    if (first == count) {
        return Probe::Agrees;
    }
    const Entry entry = EntryAt(stream, first);
    if (av_seek_frame(context, index, entry.timestamp, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) <
        0) {
        return Probe::Differs;
    }
    AVPacket* packet = av_packet_alloc();
    if (packet == nullptr) {
        return Probe::Differs;
    }
    bool keyed = false;
    for (int i = 0; i < kPacketsToSought && av_read_frame(context, packet) >= 0; ++i) {
        const bool ours = packet->stream_index == index;
        keyed = ours && packet->pos == entry.pos && packet->dts == entry.timestamp &&
                packet->size == entry.size && (packet->flags & AV_PKT_FLAG_KEY) != 0;
        av_packet_unref(packet);
        if (ours) {
            break;
        }
    }
    av_packet_free(&packet);
    return keyed ? Probe::Agrees : Probe::Differs;
}

}  // namespace

namespace {

// Where the first top-level 'moov' box (the index) starts, when `bytes` shows one among
// the first top-level boxes; -1 otherwise.
std::int64_t IndexAt(ByteReader& bytes, std::int64_t fileSize) {
    constexpr int kMostBoxes = 4096;  // real files have a handful before their index
    std::int64_t at = 0;
    for (int box = 0; box < kMostBoxes && at >= 0 && at <= fileSize - 8; ++box) {
        std::uint8_t head[16] = {};
        if (!bytes.ReadAt(at, std::span(head, 8))) {
            return -1;
        }
        std::int64_t size = std::int64_t{head[0]} << 24 | head[1] << 16 | head[2] << 8 | head[3];
        if (std::memcmp(head + 4, "moov", 4) == 0) {
            return at;
        }
        if (size == 1) {  // a 64-bit size follows the type
            if (at > fileSize - 16 || !bytes.ReadAt(at + 8, std::span(head + 8, 8))) {
                return -1;
            }
            std::uint64_t wide = 0;
            for (int i = 8; i < 16; ++i) {
                wide = wide << 8 | head[i];
            }
            size =
                wide > static_cast<std::uint64_t>(fileSize) ? -1 : static_cast<std::int64_t>(wide);
        } else if (size == 0) {
            size = fileSize - at;  // to the end of the file
        }
        if (size < 8) {
            return -1;
        }
        at += size;
    }
    return -1;
}

}  // namespace

std::string IndexDamage(AVFormatContext* context, ByteReader* bytes) {
    if (context->iformat == nullptr || std::strcmp(context->iformat->name, kMovDemuxer) != 0 ||
        context->pb == nullptr) {
        return {};
    }
    const std::int64_t fileSize = avio_size(context->pb);
    const std::int64_t indexAt = bytes != nullptr && fileSize > 0 ? IndexAt(*bytes, fileSize) : -1;
    struct Extent {
        std::int64_t pos;
        std::int64_t size;
    };
    std::vector<Extent> extents;
    for (unsigned s = 0; s < context->nb_streams; ++s) {
        AVStream* stream = context->streams[s];
        const int count = avformat_index_get_entries_count(stream);
        int still = 0;  // samples whose next one has the same time stamp
        for (int i = 0; i < count; ++i) {
            const Entry e = EntryAt(stream, i);
            if (e.pos >= 0 && e.size > 0) {
                extents.push_back({e.pos, e.size});
            }
            if (i + 1 < count && EntryAt(stream, i + 1).timestamp == e.timestamp) {
                ++still;
            }
        }
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && count > 1 &&
            still * 2 >= count - 1) {
            return "damaged: its sample table gives its video samples no duration (" +
                   std::to_string(still) + " of " + std::to_string(count) +
                   " have none), so there is no time to measure a rate over";
        }
    }
    std::sort(extents.begin(), extents.end(),
              [](const Extent& a, const Extent& b) { return a.pos < b.pos; });
    for (std::size_t i = 0; i < extents.size(); ++i) {
        const Extent& e = extents[i];
        // Where this sample must end: at the next one, or at the index written after it.
        std::int64_t room = std::numeric_limits<std::int64_t>::max();
        if (i + 1 < extents.size()) {
            room = extents[i + 1].pos - e.pos;
        }
        if (indexAt > e.pos) {
            room = std::min(room, indexAt - e.pos);
        }
        if (e.size > room) {
            return "damaged: its sample table claims more than the file holds (a sample of " +
                   std::to_string(e.size) + " bytes at byte " + std::to_string(e.pos) + ")";
        }
    }
    return {};
}

IndexOutcome CountFromIndex(AVFormatContext* context, std::span<const IndexedStream> streams,
                            ByteReader* bytes) {
    if (streams.empty() || context->iformat == nullptr || context->pb == nullptr ||
        std::strcmp(context->iformat->name, kMovDemuxer) != 0) {
        return IndexOutcome::Unusable;
    }
    const std::int64_t fileSize = avio_size(context->pb);
    if (fileSize <= 0) {
        return IndexOutcome::Unusable;
    }
    std::vector<Keys> keys;
    std::vector<bool> lastKeys(streams.size(), false);
    for (const IndexedStream& s : streams) {
        AVStream* stream = context->streams[s.index];
        keys.emplace_back(stream, bytes);
        if (!keys.back().Usable() || !Whole(stream, fileSize)) {
            return IndexOutcome::Unusable;
        }
        const int count = avformat_index_get_entries_count(stream);
        if (count > 0) {
            const SampleKey last = keys.back().Of(EntryAt(stream, count - 1));
            if (last == SampleKey::Unknown) {
                return IndexOutcome::Unusable;
            }
            lastKeys[keys.size() - 1] = last == SampleKey::Key;
        }
    }
    for (std::size_t i = 0; i < streams.size(); ++i) {
        if (keys[i].FromSamples()) {
            switch (FirstKeyAgrees(context, streams[i].index, keys[i])) {
                case Probe::Agrees:
                    break;
                case Probe::Unwalkable:
                    return IndexOutcome::Unusable;
                case Probe::Differs:
                    return IndexOutcome::MeasureAgain;
            }
        }
    }
    std::vector<std::int64_t> lastDurations(streams.size(), 0);
    if (!ReadTail(context, streams, lastKeys, lastDurations)) {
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
            const SampleKey key = keys[i].Of(entry);
            if (key == SampleKey::Unknown) {
                return IndexOutcome::MeasureAgain;
            }
            if (streams[i].stats->Add(entry.timestamp, duration, entry.size,
                                      key == SampleKey::Key) == AddResult::TimeTooLong) {
                return IndexOutcome::TimeTooLong;
            }
            entry = next;
        }
    }
    return IndexOutcome::Counted;
}

}  // namespace ovalith::measure
