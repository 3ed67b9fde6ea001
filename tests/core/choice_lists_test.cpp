#include "core/choice_lists.h"

#include <gtest/gtest.h>

#include <limits>

namespace ovalith {
namespace {

TEST(ResolutionLabels, StandardsDifferInRowsZeroAndOneOnly) {
    EXPECT_EQ(kResolutionLabelsPal[0], "CIF(352x288)");
    EXPECT_EQ(kResolutionLabelsPal[1], "D1(704x576)");
    EXPECT_EQ(kResolutionLabelsNtsc[0], "CIF(352x240)");
    EXPECT_EQ(kResolutionLabelsNtsc[1], "D1(704x480)");
    for (int row = 2; row < kResolutionRows; ++row) {
        EXPECT_EQ(kResolutionLabelsPal[row], kResolutionLabelsNtsc[row]) << row;
    }
    EXPECT_EQ(kResolutionLabelsPal[4], "960p(1280x960)");
    EXPECT_EQ(kResolutionLabelsPal[5], "1080P(1920x1080)");
    EXPECT_EQ(kResolutionLabelsPal[10], "8M(3840x2160)");
}

TEST(ResolutionKeywords, NameEachRowOfBothStandards) {
    for (std::size_t row = 0; row < kResolutionRows; ++row) {
        for (const ResolutionLabels* labels : {&kResolutionLabelsPal, &kResolutionLabelsNtsc}) {
            const std::string_view label = (*labels)[row];
            EXPECT_EQ(label.substr(0, label.find('(')), kResolutionKeywords[row]) << label;
        }
    }
}

TEST(ResolutionLabelsFor, PalOnlyForThePalValue) {
    EXPECT_EQ(&ResolutionLabelsFor(VideoStandard::PAL), &kResolutionLabelsPal);
    EXPECT_EQ(&ResolutionLabelsFor(VideoStandard::NTSC), &kResolutionLabelsNtsc);
    EXPECT_EQ(&ResolutionLabelsFor(static_cast<VideoStandard>(-1)), &kResolutionLabelsNtsc);
}

TEST(ChoiceLists, FixedTextsInListOrder) {
    EXPECT_EQ(kEncodeModeTexts[static_cast<int>(EncodeMode::H265)], "H.265");
    EXPECT_EQ(kVideoStandardTexts[static_cast<int>(VideoStandard::NTSC)], "NTSC");
    EXPECT_EQ(kQualityTexts[0], "Lower");
    EXPECT_EQ(kQualityTexts[InitialSelections::kQuality], "Normal");
    EXPECT_EQ(kQualityTexts[5], "Highest");
}

struct NumberListCase {
    int count;
    std::size_t size;
    int probeIndex;
    const char* probeText;
};

TEST(NumberListTexts, PlainDecimalsFromOne) {
    const NumberListCase cases[] = {
        {25, 25, 24, "25"},
        {kFirstFrameRateEntries, 30, InitialSelections::kFrameRate, "25"},
        {30, 30, 29, "30"},
        {kCameraCountEntries, 32, 0, "1"},
        {kCameraCountEntries, 32, 31, "32"},
        {1, 1, 0, "1"},
    };
    for (const NumberListCase& c : cases) {
        const auto texts = NumberListTexts(c.count);
        ASSERT_EQ(texts.size(), c.size) << c.count;
        EXPECT_EQ(texts[c.probeIndex], c.probeText) << c.count;
    }
    const auto texts = NumberListTexts(12);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], std::to_string(i + 1));
    }
}

TEST(NumberListTexts, NoEntriesForACountBelowOne) {
    EXPECT_TRUE(NumberListTexts(0).empty());
    EXPECT_TRUE(NumberListTexts(-5).empty());
    EXPECT_TRUE(NumberListTexts(std::numeric_limits<int>::min()).empty());
}

}  // namespace
}  // namespace ovalith
