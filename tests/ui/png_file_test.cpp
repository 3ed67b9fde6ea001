// The icon theme's pictures: each PNG the package ships decodes, with an
// independent decoder, to exactly the pixels the icon renderer draws.
#include <gtest/gtest.h>

#include <QImage>

#include "ui/res/png_file.h"
#include "ui/res/templates.h"

namespace {

TEST(PngFileTest, DecodesToTheRenderedPixelsAtEveryThemeSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const IconImage drawn = RenderMainIcon(size);
        const std::string png = EncodePng(drawn);
        QImage decoded;
        ASSERT_TRUE(decoded.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                                         static_cast<int>(png.size()), "PNG"))
            << size;
        ASSERT_EQ(decoded.size(), QSize(size, size));
        decoded = decoded.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differing +=
                    decoded.pixel(x, y) != drawn.pixels[static_cast<std::size_t>(y * size + x)];
        EXPECT_EQ(differing, 0) << size;
    }
}

}  // namespace
