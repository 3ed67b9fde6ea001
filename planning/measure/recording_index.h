#pragma once
// Counting a whole MP4/MOV recording from its sample index, without reading the samples:
// for the streams whose packets FFmpeg's demuxer builds from the index alone, the index
// gives every packet's size, time stamp and key flag as av_read_frame would.

#include <span>

#include "planning/measure/window_stats.h"

struct AVFormatContext;

namespace ovalith::measure {

/// A stream to count: its index in the format context and where its packets go.
struct IndexedStream {
    int index = 0;                 ///< AVStream index
    WindowStats* stats = nullptr;  ///< receives the stream's packets, in decode order
};

/// What CountFromIndex did.
enum class IndexOutcome {
    Counted,       ///< every packet of every stream was counted from the index
    Unusable,      ///< the index cannot stand in for the packets; nothing was read or counted
    MeasureAgain,  ///< as Unusable, but packets were read or counted: measure again, reading them
    TimeTooLong,   ///< a stream's time stamps run past what WindowStats keeps
};

/// Counts every packet of `streams` (the first one the main video stream) from the index of
/// the whole recording opened in `context`, or says why it cannot be.
IndexOutcome CountFromIndex(AVFormatContext* context, std::span<const IndexedStream> streams);

}  // namespace ovalith::measure
