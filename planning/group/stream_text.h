#pragma once
// The main stream of a camera group in words, as a cell of the window's group list and of
// the report's group table show it: the table inputs that give its figure, or a measured
// bitrate. One wording, in the two forms its readers already know.

#include <string>

#include "planning/group/camera_group.h"

namespace ovalith::planning {

/// The words a main-stream cell is made of, in the language at hand.
struct StreamWording {
    /// True: codec, standard, resolution and quality as the window's lists show them
    /// ("H.264 PAL 1080P(1920x1080) High"); false: the resolution's and the quality's
    /// keywords, the resolution before the standard ("H.264 1080P PAL high").
    bool listTexts = false;
    std::string measured = "measured";  ///< the word for a measured bitrate
    bool measuredRate = false;          ///< the measured kbit/s follow that word
    std::string fps = "fps";            ///< the unit after the frame rate
    std::string gop = "GOP";            ///< the word before the GOP factor
};

/// What the main stream of `group` is, worded as `words` says: "H.264 PAL 1080P(1920x1080)
/// High, 25 fps, GOP 2" or "measured 4096 kbit/s" for the lists, "H.264 1080P PAL high,
/// 25 fps, GOP 2" or "measured" for the report.
std::string MainStreamText(const CameraGroup& group, const StreamWording& words);

}  // namespace ovalith::planning
