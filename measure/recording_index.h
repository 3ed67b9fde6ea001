#pragma once
// Counting a whole MP4/MOV recording from its sample index, without reading the samples:
// the index gives every packet's size and time stamp as av_read_frame would, and its key
// flag too, except for H.264, whose key flags come from the leading bytes of each sample
// (h264_sample_key.h).

#include <span>
#include <string>

#include "measure/h264_sample_key.h"
#include "measure/window_stats.h"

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

/// What an MP4/MOV recording's sample index says of the recording before any packet is read:
/// empty when nothing is wrong, else why its figures could not be right. Damage is a
/// sample claiming more than the file holds: samples that overlap, or one running into the
/// index written after the samples, or past the file's end when the index follows them (a
/// file whose index was written after its samples is whole; one whose index comes first
/// and whose samples run past its end was cut, and is measured as far as it goes); and a
/// video stream whose samples mostly have no duration (no time to measure a rate over).
/// `bytes` reads the recording (where its index lies), null when it cannot. Other
/// containers: empty.
std::string IndexDamage(AVFormatContext* context, ByteReader* bytes);

/// Counts every packet of `streams` (the first one the main video stream) from the index of
/// the whole recording opened in `context`, or says why it cannot be. `bytes` reads the
/// same recording (the H.264 samples' leading bytes); without it H.264 is Unusable.
IndexOutcome CountFromIndex(AVFormatContext* context, std::span<const IndexedStream> streams,
                            ByteReader* bytes);

}  // namespace ovalith::measure
