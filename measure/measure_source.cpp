#include "measure/measure_source.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "measure/library_error.h"
#include "measure/recording_index.h"
#include "measure/recording_io.h"
#include "measure/source_name.h"
#include "measure/window_stats.h"
#include "platform/file_io.h"

namespace ovalith::measure {

namespace {

using Clock = std::chrono::steady_clock;

// FFmpeg's own messages may quote the URL with its login: none is ever printed.
void DropLog(void*, int, const char*, std::va_list) {}

void PrepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_QUIET);
        av_log_set_callback(&DropLog);
        avformat_network_init();
    });
}

// Two limits on waiting, checked by FFmpeg's interrupt callback: no answer for the
// timeout, and no end for the whole time a live measurement may take.
struct Deadlines {
    Clock::time_point idle = Clock::time_point::max();
    Clock::time_point overall = Clock::time_point::max();
    bool IdlePassed() const { return Clock::now() >= idle; }
    bool OverallPassed() const { return Clock::now() >= overall; }
};

int Interrupted(void* opaque) {
    const auto* deadlines = static_cast<const Deadlines*>(opaque);
    return deadlines->IdlePassed() || deadlines->OverallPassed() ? 1 : 0;
}

// What a source's demuxer may open beyond the source itself. A recording is that file
// alone: every further open is refused (a playlist, manifest, concat list or SDP file would
// otherwise reach other files, addresses or listening sockets). A stream may open further
// rtsp, rtsps, http and https addresses (an HLS playlist's segments, a redirect), and
// below them only TCP and TLS connections, never a listening one.
constexpr const char* kFileProtocols = "file";
constexpr const char* kStreamProtocols = "http,https,tcp,tls";

// The demuxer's further opens, through AVFormatContext::io_open; `opaque` of the context.
struct OpenGuard {
    decltype(AVFormatContext::io_open) openDefault = nullptr;  // libavformat's own
    bool refused = false;                                      // some further open was refused
};

int RefuseFurtherOpen(AVFormatContext* context, AVIOContext**, const char*, int, AVDictionary**) {
    if (context->opaque != nullptr) {
        static_cast<OpenGuard*>(context->opaque)->refused = true;
    }
    return AVERROR(EPERM);
}

int OpenStreamAddress(AVFormatContext* context, AVIOContext** pb, const char* url, int flags,
                      AVDictionary** options) {
    auto* guard = static_cast<OpenGuard*>(context->opaque);
    const AVDictionaryEntry* listen =
        options != nullptr ? av_dict_get(*options, "listen", nullptr, 0) : nullptr;
    // A context the demuxer made itself carries no guard: it opens nothing.
    if (guard == nullptr || guard->openDefault == nullptr || url == nullptr || !IsStreamUrl(url) ||
        (flags & AVIO_FLAG_WRITE) != 0 ||
        (listen != nullptr && std::string_view(listen->value) != "0")) {
        return RefuseFurtherOpen(context, pb, url, flags, options);
    }
    return guard->openDefault(context, pb, url, flags, options);
}

// Formats that consist of references to other files or addresses: a recording in one of
// them is not the recording itself. What each is, for the message.
const char* ReferringFormat(const char* name) {
    static constexpr struct {
        const char* name;
        const char* what;
    } kFormats[] = {
        {"hls", "an HLS playlist"},
        {"dash", "a DASH manifest"},
        {"webm_dash_manifest", "a DASH manifest"},
        {"sdp", "an SDP session description"},
        {"rtsp", "an RTSP session"},
        {"rtp", "an RTP session"},
        {"concat", "a concat list"},
        {"imf", "an IMF composition"},
        {"image2", "an image sequence"},
        {"avisynth", "a script"},
        {"vapoursynth", "a script"},
    };
    for (const auto& f : kFormats) {
        if (name != nullptr && std::strcmp(name, f.name) == 0) {
            return f.what;
        }
    }
    return nullptr;
}

// Why a source whose demuxer wanted to open something more is refused; `what` it is, when
// its format says.
std::string Refers(const char* what, bool live) {
    if (live) {
        return "it refers to addresses other than rtsp, rtsps, http and https ones, which are "
               "never opened";
    }
    return (what != nullptr ? std::string(what) + ", not a recording: it" : std::string("it")) +
           " refers to other files or addresses, which are never opened; only a recording "
           "itself is measured";
}

struct ContextCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Context = std::unique_ptr<AVFormatContext, ContextCloser>;
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct DictionaryFree {
    void operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }
};

std::string Seconds(std::int64_t ms) {
    std::string text = std::to_string(ms / 1000) + ".";
    const std::string fraction = std::to_string(1000 + ms % 1000);
    return text + fraction.substr(1) + " s";
}

// Packets of a stream that may come after another stream that carries it on began.
constexpr std::size_t kLatePackets = 3;

constexpr const char* kTimeTooLong = "its time stamps jump too far to be measured";

// One stream being measured.
struct Tracked {
    int index = 0;
    bool video = false;
    WindowStats stats;
    bool done = false;
    std::int64_t firstRead = -1;  // number of the first packet read for it, -1 before any
    std::int64_t lastRead = -1;   // number of the last one
    // Numbers of its last kLatePackets + 1 packets, the earliest first (-1: none).
    std::array<std::int64_t, kLatePackets + 1> recentReads = {-1, -1, -1, -1};
};

// Streams that carry on another: a recording whose camera stream moves to another stream
// halfway (an MPEG-TS whose video changes its PID) is one camera stream. Indexed by a
// stream's index: the index of the stream whose packets it continues.
using Joins = std::map<int, int>;

class Measurement {
public:
    // `useIndex`: a whole recording may be counted from its sample index.
    // `joins`: the streams already known to carry on others, counted as those; with none
    // known, a recording whose streams carry on others is to be measured again (Reopen).
    Measurement(SourceResult& result, const MeasureOptions& options, bool live, bool useIndex,
                Joins& joins)
        : m_result(result), m_options(options), m_live(live), m_useIndex(useIndex), m_joins(joins) {
        if (options.seconds) {
            m_limit = options.seconds;
        } else if (live) {
            m_limit = kDefaultLiveSeconds;
        }
        m_result.askedSeconds = m_limit.value_or(0);
    }

    // FFmpeg's hook for cutting a wait short: at the timeout, or past the overall limit.
    AVIOInterruptCB Interrupt() {
        m_deadlines.idle = Clock::now() + std::chrono::seconds(m_options.timeoutSeconds);
        return {&Interrupted, &m_deadlines};
    }

    // Opens `url`, or with `io` the bytes it reads (then `url` names them).
    void Open(AVFormatContext* context, const char* url, std::unique_ptr<RecordingIo> io) {
        context->interrupt_callback = Interrupt();
        m_io = std::move(io);
        m_guard.openDefault = context->io_open;
        context->opaque = &m_guard;
        context->io_open = m_live ? &OpenStreamAddress : &RefuseFurtherOpen;
        if (av_opt_set(context, "protocol_whitelist", m_live ? kStreamProtocols : kFileProtocols,
                       0) < 0) {
            avformat_free_context(context);
            Fail(AVERROR(ENOMEM));
            return;
        }
        if (m_io) {
            context->pb = m_io->Context();
            context->flags |= AVFMT_FLAG_CUSTOM_IO;
            // The format is known before its demuxer reads anything further.
            const AVInputFormat* format = nullptr;
            const int probed = av_probe_input_buffer2(context->pb, &format, url, nullptr, 0, 0);
            const char* refers = format != nullptr ? ReferringFormat(format->name) : nullptr;
            if (probed < 0 || refers != nullptr) {
                avformat_free_context(context);
                if (refers != nullptr && std::strcmp(format->name, "image2") == 0) {
                    // It names further files only as a numbered sequence; one picture is
                    // not a recording either.
                    m_result.error = "a still picture or a picture sequence, not a recording";
                } else if (refers != nullptr) {
                    m_result.error = Refers(refers, false);
                } else {
                    Fail(probed);
                }
                return;
            }
        }
        AVDictionary* raw = nullptr;
        const std::string micros = std::to_string(m_options.timeoutSeconds * 1000000);
        av_dict_set(&raw, "rw_timeout", micros.c_str(), 0);
        av_dict_set(&raw, "timeout", micros.c_str(), 0);
        // Interleaved in the RTSP connection: every byte the camera sends is counted, none
        // lost to UDP on the way.
        av_dict_set(&raw, "rtsp_transport", "tcp", 0);
        if (m_live) {
            // The probe of the streams' parameters need not hold a live stream up for 5 s.
            av_dict_set(&raw, "analyzeduration", "1000000", 0);
        }
        std::unique_ptr<AVDictionary, DictionaryFree> dictionary(raw);
        int code = avformat_open_input(&context, url, nullptr, &raw);
        dictionary.release();
        dictionary.reset(raw);
        if (code < 0) {
            // avformat_open_input frees the context on failure.
            Fail(code);
            return;
        }
        m_context.reset(context);
        m_result.container = context->iformat != nullptr ? context->iformat->name : "";
        m_deadlines.idle = Clock::now() + std::chrono::seconds(m_options.timeoutSeconds);
        // The probe may decode a stream's first frames to learn its parameters (the AAC
        // frame length that gives audio packets their durations, a raw stream's size), as
        // ffprobe does; the packets measured are never decoded.
        code = avformat_find_stream_info(context, nullptr);
        if (code < 0) {
            Fail(code);
        }
    }

    void Run() {
        if (!m_result.error.empty()) {
            return;
        }
        Track();
        if (!m_result.error.empty()) {
            return;
        }
        if (m_live) {
            m_deadlines.overall =
                Clock::now() + std::chrono::seconds(*m_limit + m_options.timeoutSeconds);
        }
        if (!m_live) {
            m_result.error = IndexDamage(m_context.get(), m_io.get());
            if (!m_result.error.empty()) {
                return;
            }
        }
        if (m_useIndex && !m_live && !m_limit && CountedFromIndex()) {
            return;
        }
        if (!m_reopen) {
            Read();
            FindJoins();
            if (!m_reopen) {
                Collect();
            }
        }
    }

    /// The index was tried and packets were read or counted: the source must be measured
    /// again, by reading its packets.
    bool Reopen() const { return m_reopen; }

    // Says why the source cannot be measured at all.
    void Refuse(std::string why) { m_result.error = std::move(why); }

    // Says why opening or reading failed.
    void Fail(int code) {
        // Protocols report a wait cut short by the interrupt callback in their own words.
        if (m_deadlines.IdlePassed()) {
            code = AVERROR_EXIT;
        }
        m_result.error = Why(code);
    }

    // What FFmpeg's error `code` means here: first of all, a further open that was refused.
    std::string Why(int code) const {
        return m_guard.refused ? Refers(nullptr, m_live)
                               : Explain(code, m_live, m_options.timeoutSeconds);
    }

private:
    void Track() {
        for (unsigned i = 0; i < m_context->nb_streams; ++i) {
            AVStream* stream = m_context->streams[i];
            const AVMediaType type = stream->codecpar->codec_type;
            if (type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) {
                stream->discard = AVDISCARD_ALL;
                continue;
            }
            if (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) {
                stream->discard = AVDISCARD_ALL;  // a cover picture, not a stream
                continue;
            }
            if (!m_joins.contains(static_cast<int>(i))) {
                Start(stream);
            }
        }
        const auto video = std::find_if(m_tracked.begin(), m_tracked.end(),
                                        [](const Tracked& t) { return t.video; });
        if (video == m_tracked.end()) {
            m_result.error = "no video stream";
            return;
        }
        m_main = static_cast<std::size_t>(video - m_tracked.begin());
    }

    // Counts a whole recording from its index where that gives its packets exactly
    // (recording_index.h); true when it did, or failed for good.
    bool CountedFromIndex() {
        std::vector<IndexedStream> streams{{m_tracked[m_main].index, &m_tracked[m_main].stats}};
        for (Tracked& t : m_tracked) {
            if (&t != &m_tracked[m_main]) {
                streams.push_back({t.index, &t.stats});
            }
        }
        switch (CountFromIndex(m_context.get(), streams, m_io.get())) {
            case IndexOutcome::Counted:
                m_result.fromIndex = true;
                Collect();
                return true;
            case IndexOutcome::TimeTooLong:
                m_result.error = kTimeTooLong;
                return true;
            case IndexOutcome::MeasureAgain:
                m_reopen = true;
                return false;
            case IndexOutcome::Unusable:
                break;
        }
        return false;
    }

    // Tracks `stream` from now on.
    void Start(AVStream* stream) {
        m_tracked.push_back({stream->index, stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO,
                             WindowStats(stream->time_base.num, stream->time_base.den,
                                         m_options.windowSeconds, m_limit)});
    }

    // The stream whose figures take a packet of stream `index`: its own, the one it carries
    // on, or, for a stream that appears only while reading (a TS's new PID), its own from
    // now on; null for streams not measured.
    Tracked* Find(int index) {
        const auto joined = m_joins.find(index);
        if (joined != m_joins.end()) {
            index = joined->second;
        }
        for (Tracked& t : m_tracked) {
            if (t.index == index) {
                return &t;
            }
        }
        if (index < 0 || static_cast<unsigned>(index) >= m_context->nb_streams) {
            return nullptr;
        }
        AVStream* stream = m_context->streams[index];
        const AVMediaType type = stream->codecpar->codec_type;
        if ((type != AVMEDIA_TYPE_VIDEO && type != AVMEDIA_TYPE_AUDIO) ||
            (stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) {
            return nullptr;
        }
        Start(stream);
        return &m_tracked.back();
    }

    // After a first reading with no joins known: the streams that begin after another of
    // the same kind and codec has ended carry it on. The last packets of a stream may come
    // only at the end of the file (an MPEG-TS demuxer and a parser each hold one back until
    // they see what follows), so a few packets of the earlier stream may come after the
    // later one began. Any found: measure again with them.
    void FindJoins() {
        if (m_live || !m_joins.empty()) {
            return;
        }
        Joins found;
        for (std::size_t b = 0; b < m_tracked.size(); ++b) {
            const Tracked& later = m_tracked[b];
            if (later.firstRead < 0) {
                continue;
            }
            // The stream of that kind and codec that ended last before this one began, not
            // already carried on by another.
            const Tracked* carried = nullptr;
            for (const Tracked& earlier : m_tracked) {
                const bool taken = std::any_of(found.begin(), found.end(), [&](const auto& j) {
                    return j.second == Root(found, earlier.index) && j.first != later.index &&
                           m_tracked[Position(j.first)].firstRead > earlier.recentReads.front();
                });
                if (&earlier != &later && earlier.video == later.video && earlier.lastRead >= 0 &&
                    earlier.firstRead < later.firstRead &&
                    earlier.recentReads.front() < later.firstRead && !taken &&
                    SameCodec(earlier.index, later.index) &&
                    (carried == nullptr || earlier.lastRead > carried->lastRead)) {
                    carried = &earlier;
                }
            }
            if (carried != nullptr) {
                found[later.index] = Root(found, carried->index);
            }
        }
        if (!found.empty()) {
            m_joins = std::move(found);
            m_reopen = true;
        }
    }

    static int Root(const Joins& joins, int index) {
        const auto j = joins.find(index);
        return j == joins.end() ? index : j->second;
    }

    std::size_t Position(int index) const {
        for (std::size_t i = 0; i < m_tracked.size(); ++i) {
            if (m_tracked[i].index == index) {
                return i;
            }
        }
        return 0;
    }

    bool SameCodec(int a, int b) const {
        return m_context->streams[a]->codecpar->codec_id ==
               m_context->streams[b]->codecpar->codec_id;
    }

    void Read() {
        std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
        if (!packet) {
            m_result.error = "out of memory";
            return;
        }
        while (true) {
            m_deadlines.idle = Clock::now() + std::chrono::seconds(m_options.timeoutSeconds);
            const int code = av_read_frame(m_context.get(), packet.get());
            if (code < 0) {
                Ended(code);
                return;
            }
            Tracked* t = Find(packet->stream_index);
            if (t != nullptr) {
                t->firstRead = t->firstRead < 0 ? m_read : t->firstRead;
                t->lastRead = m_read;
                std::shift_left(t->recentReads.begin(), t->recentReads.end(), 1);
                t->recentReads.back() = m_read;
            }
            ++m_read;
            if (t != nullptr && !t->done) {
                const std::optional<std::int64_t> dts =
                    packet->dts == AV_NOPTS_VALUE ? std::nullopt
                                                  : std::optional<std::int64_t>(packet->dts);
                const AddResult added = t->stats.Add(dts, packet->duration, packet->size,
                                                     (packet->flags & AV_PKT_FLAG_KEY) != 0);
                if (added == AddResult::TimeTooLong) {
                    m_result.error = kTimeTooLong;
                    return;
                }
                t->done = added == AddResult::PastLimit;
            }
            if (t != nullptr && t->done && t == &m_tracked[m_main]) {
                ++m_pastLimit;
            }
            av_packet_unref(packet.get());
            if (AllDone()) {
                return;  // the time asked for is measured
            }
        }
    }

    // The main video stream is past the limit, and so is every other stream; or, as a
    // stream may fall silent, the main one has gone on for about two seconds more (50
    // frames at the least): other streams' packets of the time asked for come interleaved
    // within that.
    bool AllDone() const {
        const Tracked& main = m_tracked[m_main];
        if (!main.done) {
            return false;
        }
        const std::int64_t perTwoSeconds =
            2 * main.stats.Packets() / std::max<std::int64_t>(*m_limit, 1);
        if (m_pastLimit > std::max<std::int64_t>(50, perTwoSeconds)) {
            return true;
        }
        return std::all_of(m_tracked.begin(), m_tracked.end(),
                           [](const Tracked& t) { return t.done; });
    }

    void Ended(int code) {
        if (code != AVERROR_EOF && (m_deadlines.IdlePassed() || m_deadlines.OverallPassed())) {
            code = AVERROR_EXIT;
        }
        const bool overall = code == AVERROR_EXIT && m_deadlines.OverallPassed();
        if (code == AVERROR_EOF && !m_live) {
            return;  // the whole file; Collect compares it with what the file declares
        }
        m_result.complete = false;
        if (overall) {
            m_result.stopReason = "its time stamps advanced slower than the clock";
        } else if (code == AVERROR_EOF) {
            m_result.stopReason = "the stream ended";
        } else if (code == AVERROR_EXIT) {
            m_result.stopReason =
                "no data for " + std::to_string(m_options.timeoutSeconds) + " s (--timeout)";
        } else {
            m_result.stopReason = Why(code);
        }
    }

    void Collect() {
        if (m_result.error.empty() && m_guard.refused) {
            m_result.error = Refers(nullptr, m_live);  // some of it may be missing
        }
        if (!m_result.error.empty()) {
            return;
        }
        const WindowStats& main = m_tracked[m_main].stats;
        if (main.Packets() == 0) {
            m_result.error = m_result.complete ? "no video packet in it"
                                               : "no video packet: " + m_result.stopReason;
            return;
        }
        for (const Tracked& t : m_tracked) {
            const AVCodecParameters* codec = m_context->streams[t.index]->codecpar;
            if (t.video) {
                m_result.video.push_back({avcodec_get_name(codec->codec_id), codec->width,
                                          codec->height, t.stats.Figures()});
            } else {
                m_result.audio.push_back({avcodec_get_name(codec->codec_id), t.stats.Figures()});
            }
        }
        if (!m_joins.empty()) {
            const bool video = std::any_of(m_joins.begin(), m_joins.end(), [&](const auto& j) {
                return m_context->streams[j.first]->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
            });
            m_result.notes.push_back(
                std::string(video ? "its video" : "its audio") +
                " moves to another stream halfway (a new PID), which carries it on: counted "
                "as one stream");
        }
        const StreamFigures& figures = m_result.video.front().figures;
        if (figures.jumps > 0) {
            m_result.notes.push_back("its time stamps jump " +
                                     (figures.jumps == 1
                                          ? std::string("once")
                                          : std::to_string(figures.jumps) + " times") +
                                     " over " + Seconds(figures.skippedMs) +
                                     " that were not recorded: measured over the " +
                                     Seconds(figures.durationMs) + " recorded");
        }
        if (m_context->duration != AV_NOPTS_VALUE && m_context->duration > 0 &&
            m_context->duration_estimation_method == AVFMT_DURATION_FROM_STREAM) {
            m_result.declaredMs = m_context->duration / 1000;
        }
        const std::int64_t measured = main.DurationMs();
        // A file that ends well before the duration its header declares was cut short:
        // allow for the header's rounding and for audio outlasting the video.
        if (m_result.complete && !m_limit && m_result.declaredMs > 0 &&
            m_result.declaredMs - measured >
                std::max<std::int64_t>(1000, m_result.declaredMs / 20)) {
            m_result.complete = false;
            m_result.stopReason = "the file ends at " + Seconds(measured) + " of the " +
                                  Seconds(m_result.declaredMs) + " its header declares";
        }
        if (!m_result.complete && m_result.stopReason.find(" of the ") == std::string::npos) {
            m_result.stopReason += ", after " + Seconds(measured);
            if (m_limit) {
                m_result.stopReason += " of the " + std::to_string(*m_limit) + " s asked";
            }
        }
    }

    SourceResult& m_result;
    const MeasureOptions& m_options;
    bool m_live;
    bool m_useIndex;
    bool m_reopen = false;
    std::optional<std::int64_t> m_limit;
    Deadlines m_deadlines;
    OpenGuard m_guard;
    std::unique_ptr<RecordingIo> m_io;  // closed after the demuxer, before the deadlines
    Context m_context;
    std::vector<Tracked> m_tracked;
    std::size_t m_main = 0;
    Joins& m_joins;
    std::int64_t m_read = 0;       // packets read
    std::int64_t m_pastLimit = 0;  // packets of the main stream read after its limit
};

SourceResult Named(const std::string& source) {
    SourceResult result;
    result.shown = WithoutCredentials(source);
    result.planName = PlanNameOf(source);
    return result;
}

// Measures `source` once; `reopen` says the index was tried and found wanting after packets
// were read or counted, so that the source must be measured again by its packets.
template <typename OpenIo>
SourceResult MeasureOnce(const std::string& source, const std::string& name,
                         const MeasureOptions& options, bool live, bool useIndex,
                         const OpenIo& openIo, Joins& joins, bool& reopen) {
    SourceResult result = Named(name);
    Measurement measurement(result, options, live, useIndex, joins);
    std::unique_ptr<RecordingIo> io;
    if (!openIo(measurement, io)) {
        return result;
    }
    AVFormatContext* context = avformat_alloc_context();
    if (context == nullptr) {
        result.error = "out of memory";
        return result;
    }
    measurement.Open(context, source.c_str(), std::move(io));
    measurement.Run();
    reopen = measurement.Reopen();
    return result;
}

// Measures `source`: a recording from its index where that stands in for its packets.
template <typename OpenIo>
SourceResult Measure(const std::string& source, const std::string& name,
                     const MeasureOptions& options, bool live, const OpenIo& openIo) {
    bool reopen = false;
    Joins joins;
    SourceResult result = MeasureOnce(source, name, options, live,
                                      !live && !options.readEveryPacket, openIo, joins, reopen);
    // Again by its packets: once when its index fell short, once when streams carry others
    // on (found by a reading with none known, so at most twice).
    for (int again = 0; reopen && again < 2; ++again) {
        result = MeasureOnce(source, name, options, live, false, openIo, joins, reopen);
    }
    return result;
}

}  // namespace

SourceResult MeasureSource(const std::string& source, const MeasureOptions& options) {
    PrepareLibrary();
    const SourceForm form = FormOf(source);
    if (form == SourceForm::Stream) {
        return Measure(source, source, options, true,
                       [](Measurement&, std::unique_ptr<RecordingIo>&) { return true; });
    }
    SourceResult refused = Named(source);
    if (form == SourceForm::Empty) {
        refused.error = "an empty source name; name a recording file or a stream URL";
        return refused;
    }
    // Whatever its name looks like, an existing regular file is that file; anything else is
    // refused here, before anything is opened (a FIFO or a device would block or never end).
    switch (platform::KindOf(source)) {
        case platform::PathKind::RegularFile:
            break;
        case platform::PathKind::Directory:
            refused.error = "a folder, not a recording";
            return refused;
        case platform::PathKind::Other:
            refused.error =
                "not a regular file (a pipe, device or socket); only a recording file itself is "
                "measured";
            return refused;
        case platform::PathKind::Missing:
            if (form == SourceForm::File) {
                refused.error = "no such file";
            } else if (form == SourceForm::MistypedStream) {
                refused.error = "no such file, nor a stream URL: write " +
                                std::string(SchemeOf(source)) + "://host/...";
            } else {
                refused.error = "no such file, and '" + std::string(SchemeOf(source)) +
                                ":' is not a protocol that is measured; a source is a recording "
                                "file or an rtsp://, rtsps://, http:// or https:// URL";
            }
            return refused;
    }
    return Measure(source, source, options, false,
                   [&](Measurement& measurement, std::unique_ptr<RecordingIo>& io) {
                       std::string why;
                       io = RecordingIo::OpenFile(source, why);
                       if (!io) {
                           measurement.Refuse(why);
                       }
                       return io != nullptr;
                   });
}

SourceResult MeasureBytes(std::span<const std::uint8_t> bytes, const std::string& name,
                          const MeasureOptions& options) {
    PrepareLibrary();
    return Measure(name, name, options, false,
                   [&](Measurement& measurement, std::unique_ptr<RecordingIo>& io) {
                       io = RecordingIo::OfMemory(bytes);
                       if (!io) {
                           measurement.Fail(AVERROR(ENOMEM));
                       }
                       return io != nullptr;
                   });
}

}  // namespace ovalith::measure
