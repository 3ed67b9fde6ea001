#pragma once
// The texts of the six choice lists, in list order. A choice is the position of
// its entry, counted from 0; no list text is ever parsed back into a value.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii_case.h"
#include "core/capacity.h"
#include "core/domain_limits.h"
#include "core/modes.h"

namespace ovalith {

/// The 11 resolution texts of one video standard, in bitrate-table row order.
using ResolutionLabels = std::array<std::string_view, kResolutionRows>;

/// Resolution texts under PAL.
extern const ResolutionLabels kResolutionLabelsPal;
/// Resolution texts under NTSC; they differ from PAL in rows 0 and 1 only.
extern const ResolutionLabels kResolutionLabelsNtsc;

/// Resolution texts of a standard: kResolutionLabelsPal for PAL, otherwise kResolutionLabelsNtsc.
const ResolutionLabels& ResolutionLabelsFor(VideoStandard standard);

/// The resolution keywords: each row's name, the list text before its size in brackets.
inline constexpr std::array<std::string_view, kResolutionRows> kResolutionKeywords = {
    "CIF", "D1", "720P", "1080N", "960p", "1080P", "3M", "4M", "5M", "6M", "8M"};

/// Encode-mode list texts, index = EncodeMode value.
inline constexpr std::array<std::string_view, 2> kEncodeModeTexts = {"H.264", "H.265"};
/// The encode modes' keywords of ovalith-calc's options and plans (the list texts without
/// the point are taken too).
inline constexpr std::array<std::string_view, 2> kEncodeModeKeywords = {"h264", "h265"};
/// Video-standard list texts, index = VideoStandard value.
inline constexpr std::array<std::string_view, 2> kVideoStandardTexts = {"PAL", "NTSC"};
/// The standards' keywords: their list texts in lower case.
inline constexpr std::array<std::string_view, 2> kVideoStandardKeywords = {"pal", "ntsc"};
/// Quality list texts, index = bitrate-table column.
inline constexpr std::array<std::string_view, kQualityColumns> kQualityTexts = {
    "Lower", "Low", "Normal", "High", "Higher", "Highest"};
/// The quality keywords: the list texts in lower case.
inline constexpr std::array<std::string_view, kQualityColumns> kQualityKeywords = {
    "lower", "low", "normal", "high", "higher", "highest"};

namespace choice_detail {

template <std::size_t N>
constexpr bool NameTheirTexts(const std::array<std::string_view, N>& keywords,
                              const std::array<std::string_view, N>& texts) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!SameIgnoringCase(keywords[i], texts[i].substr(0, texts[i].find('(')))) {
            return false;
        }
    }
    return true;
}

}  // namespace choice_detail

static_assert(choice_detail::NameTheirTexts(kVideoStandardKeywords, kVideoStandardTexts));
static_assert(choice_detail::NameTheirTexts(kQualityKeywords, kQualityTexts));

/// Length of the frame-rate list when the dialog first fills it, before the start-up
/// resolution's own rule rebuilds it: the longest list.
inline constexpr std::int32_t kFirstFrameRateEntries = kMaxFrameRateLowRows;

/// Texts of a number list of `count` entries: entry i is i + 1 in plain decimal ("%d").
/// A count of 0 or less gives an empty list.
std::vector<std::string> NumberListTexts(std::int32_t count);

/// Index each list selects when the dialog first fills it: the entry of kStartupInputs.
struct InitialSelections {
    /// "H.264"
    static constexpr auto kEncodeMode = static_cast<std::int32_t>(kStartupInputs.encodeMode);
    /// "PAL"
    static constexpr auto kVideoStandard = static_cast<std::int32_t>(kStartupInputs.videoStandard);
    static constexpr std::int32_t kResolution = kStartupInputs.resolution;  ///< "CIF(352x288)"
    static constexpr std::int32_t kQuality = kStartupInputs.quality;        ///< "Normal"
    /// "1": the list counts up from kMinCameras.
    static constexpr std::int32_t kCameraCount = kStartupInputs.cameraCount - kMinCameras;
    /// "25": the list counts up from kMinFrameRate.
    static constexpr std::int32_t kFrameRate = kStartupInputs.frameRate - kMinFrameRate;
};

}  // namespace ovalith
