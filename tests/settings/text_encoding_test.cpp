// UTF-16 profile text both ways: every code point survives a round trip, and
// broken input becomes U+FFFD instead of being dropped or misread.
#include "settings/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace ovalith::ini {
namespace {

TEST(TextEncoding, DetectsTheByteOrderMark) {
    EXPECT_EQ(DetectEncoding("\xFF\xFE[\0"), TextEncoding::Utf16Le);
    EXPECT_EQ(DetectEncoding("\xFE\xFF\0["), TextEncoding::Utf16Be);
    EXPECT_EQ(DetectEncoding("\xEF\xBB\xBF["), TextEncoding::Utf8);
    EXPECT_EQ(DetectEncoding("\xFF"), TextEncoding::Utf8);
    EXPECT_EQ(DetectEncoding(""), TextEncoding::Utf8);
}

TEST(TextEncoding, RoundTripsInBothByteOrders) {
    const std::string text = "k=A é 录 𝄞\r\n";
    for (const TextEncoding e : {TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        const std::string wide = Utf8ToUtf16(text, e);
        EXPECT_EQ(DetectEncoding(wide), e);
        EXPECT_EQ(wide.size(), 2 + 2 * 11 + 2);  // mark, 11 units, one surrogate pair more
        EXPECT_EQ(Utf16ToUtf8(wide, e), text);
    }
    EXPECT_EQ(Utf8ToUtf16("A", TextEncoding::Utf16Le), std::string("\xFF\xFE"
                                                                   "A\0",
                                                                   4));
    EXPECT_EQ(Utf8ToUtf16("A", TextEncoding::Utf16Be), std::string("\xFE\xFF\0A", 4));
}

TEST(TextEncoding, BrokenInputBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        std::string utf16le;
        std::string utf8;
    } cases[] = {
        {std::string("\xFF\xFE\x00\xD8"
                     "A\0",
                     6),
         replacement + "A"},                                // lone high surrogate
        {std::string("\xFF\xFE\x00\xDC", 4), replacement},  // lone low surrogate
        {std::string("\xFF\xFE"
                     "A\0B",
                     5),
         "A"},  // odd last byte
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16ToUtf8(c.utf16le, TextEncoding::Utf16Le), c.utf8);
    // Invalid UTF-8 (a stray continuation byte, an overlong form) as U+FFFD each.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16("\x80"
                                      "a\xC0\xAF",
                                      TextEncoding::Utf16Le),
                          TextEncoding::Utf16Le),
              replacement + "a" + replacement);
}

}  // namespace
}  // namespace ovalith::ini
