#include "core/choice_lists.h"

namespace ovalith {

const ResolutionLabels kResolutionLabelsPal = {
    "CIF(352x288)",   "D1(704x576)",      "720P(1280x720)", "1080N(960x1080)",
    "960p(1280x960)", "1080P(1920x1080)", "3M(1920x1440)",  "4M(2560x1440)",
    "5M(2560x1944)",  "6M(3072x2048)",    "8M(3840x2160)",
};

const ResolutionLabels kResolutionLabelsNtsc = {
    "CIF(352x240)",   "D1(704x480)",      "720P(1280x720)", "1080N(960x1080)",
    "960p(1280x960)", "1080P(1920x1080)", "3M(1920x1440)",  "4M(2560x1440)",
    "5M(2560x1944)",  "6M(3072x2048)",    "8M(3840x2160)",
};

const ResolutionLabels& ResolutionLabelsFor(VideoStandard standard) {
    return standard == VideoStandard::PAL ? kResolutionLabelsPal : kResolutionLabelsNtsc;
}

std::vector<std::string> NumberListTexts(std::int32_t count) {
    std::vector<std::string> texts;
    if (count <= 0) {
        return texts;
    }
    texts.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        texts.push_back(std::to_string(i + 1));
    }
    return texts;
}

}  // namespace ovalith
