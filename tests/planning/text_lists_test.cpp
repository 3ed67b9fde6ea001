// Words shared by every output: lists joined for people, and the main-stream cell in the
// window's and the report's forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ascii_case.h"
#include "planning/group/stream_text.h"
#include "planning/text/joined.h"

namespace {

using namespace ovalith::planning;

// The first separator appears from three items on; two are joined by the last word alone. Empty
// items keep their place, giving "x||z".
TEST(Joined, JoinsTheLastTwoByTheirOwnWord) {
    EXPECT_EQ(Joined(std::vector<std::string>{}, ", ", " and "), "");
    EXPECT_EQ(Joined({"a"}, ", ", " and "), "a");
    EXPECT_EQ(Joined({"a", "b"}, ", ", " and "), "a and b");
    EXPECT_EQ(Joined({"a", "b", "c"}, ", ", " or "), "a, b or c");
    EXPECT_EQ(Joined(std::vector<std::string>{"x", "", "z"}, "|", "|"), "x||z");
}

TEST(SameIgnoringCase, FoldsAsciiLettersOnly) {
    EXPECT_TRUE(ovalith::SameIgnoringCase("Storage_GB", "storage_gb"));
    EXPECT_FALSE(ovalith::SameIgnoringCase("storage_gb", "storage_gbx"));
    // Folding by setting bit 0x20 without checking for a letter would turn 0x40 into 0x60 and make
    // these equal.
    EXPECT_FALSE(ovalith::SameIgnoringCase("a@", "a`"));              // '@' and '`' are 32 apart
    // The second bytes, 0x84 and 0xA4, also differ by 0x20, so bytes above 127 must not be folded.
    EXPECT_FALSE(ovalith::SameIgnoringCase("\xC3\x84", "\xC3\xA4"));  // Ä and ä stay apart
}

TEST(MainStreamText, WordsTheListsFormAndTheReportForm) {
    CameraGroup table;
    table.table.encodeMode = ovalith::EncodeMode::H265;
    table.table.videoStandard = ovalith::VideoStandard::NTSC;
    // Resolution 0 is CIF, whose size follows the standard: 352x240 for NTSC, 352x288 for PAL.
    table.table.resolution = 0;
    table.table.quality = 5;
    table.table.frameRate = 30;
    table.table.gop = 4;
    CameraGroup measured;
    measured.measured = true;
    measured.kbps = 4096;

    StreamWording lists;
    // The list form puts the standard first, adds the size and capitalises the quality.
    lists.listTexts = true;
    lists.measured = "gemessen";
    // Adds "4096 kbit/s" after the word; the report wording leaves this off and gives the word
    // alone.
    lists.measuredRate = true;
    StreamWording report;
    report.measured = "gemessen";
    report.fps = "B/s";
    report.gop = "GOP-Faktor";
    EXPECT_EQ(MainStreamText(table, lists), "H.265 NTSC CIF(352x240) Highest, 30 fps, GOP 4");
    EXPECT_EQ(MainStreamText(table, report), "H.265 CIF NTSC highest, 30 B/s, GOP-Faktor 4");
    EXPECT_EQ(MainStreamText(CameraGroup{}, lists), "H.264 PAL CIF(352x288) Normal, 25 fps, GOP 2");
    EXPECT_EQ(MainStreamText(measured, lists), "gemessen 4096 kbit/s");
    EXPECT_EQ(MainStreamText(measured, report), "gemessen");
}

}  // namespace
