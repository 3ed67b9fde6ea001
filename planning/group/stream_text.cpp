/*
 * Describes a group's main stream in one line, in the caller's wording: the measured bitrate, or
 * else the table settings.
 */
#include "planning/group/stream_text.h"

#include <cstddef>

#include "core/choice_lists.h"
#include "planning/text/value_parsers.h"

namespace ovalith::planning {

std::string MainStreamText(const CameraGroup& group, const StreamWording& words) {
    if (group.measured) {
        // Table fields left empty beside a measured bitrate hold defaults, so printing them would
        // show settings the plan never gave.
        return words.measuredRate ? words.measured + " " + std::to_string(group.kbps) + " kbit/s"
                                  : words.measured;
    }
    const CapacityInputs& t = group.table;
    const std::string codec(kEncodeModeTexts[t.encodeMode == EncodeMode::H264 ? 0 : 1]);
    const std::string standard(kVideoStandardTexts[t.videoStandard == VideoStandard::PAL ? 0 : 1]);
    // List labels depend on the video standard, which then comes first; keywords put the
    // resolution first. The stored index is used directly, so it must be within the column's
    // range.
    const std::string picture =
        words.listTexts ? standard + " " +
                              std::string(ResolutionLabelsFor(
                                  t.videoStandard)[static_cast<std::size_t>(t.resolution)])
                        : std::string(ResolutionName(t.resolution)) + " " + standard;
    const std::string quality =
        words.listTexts ? std::string(kQualityTexts[static_cast<std::size_t>(t.quality)])
                        : std::string(QualityName(t.quality));
    return codec + " " + picture + " " + quality + ", " + std::to_string(t.frameRate) + " " +
           words.fps + ", " + words.gop + " " + std::to_string(t.gop);
}

}  // namespace ovalith::planning
