/*
 * Builds a complete .ico file in memory from the rendered main icon, at three sizes and three
 * colour depths each. The images are encoded first, because the directory at the front of the file
 * must state their lengths and offsets. Source pixels carry alpha in the top byte, then red, green
 * and blue; the lower depths take the nearest palette colour, and alpha shrinks to a one-bit mask.
 */
#include "ui/res/ico_file.h"

#include <array>
#include <cstdint>
#include <vector>

#include "ui/res/templates.h"

namespace {

// Signed ints, so that the differences taken in Nearest can go below zero.
struct Colour {
    int r, g, b;
};

// The 16 colours of the classic display palette.
const std::array<Colour, 16> kPalette16{{{0, 0, 0},
                                         {128, 0, 0},
                                         {0, 128, 0},
                                         {128, 128, 0},
                                         {0, 0, 128},
                                         {128, 0, 128},
                                         {0, 128, 128},
                                         {192, 192, 192},
                                         {128, 128, 128},
                                         {255, 0, 0},
                                         {0, 255, 0},
                                         {255, 255, 0},
                                         {0, 0, 255},
                                         {255, 0, 255},
                                         {0, 255, 255},
                                         {255, 255, 255}}};

// 256 colours: a 6 x 6 x 6 colour cube and 40 greys.
std::vector<Colour> Palette256() {
    // 216 cube colours and 40 greys fill the 256 entries exactly. Cube levels are 51 apart, from 0
    // to 255; grey 20 is 20 * 255 / 39 = 130.
    std::vector<Colour> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) p.push_back({r * 51, g * 51, b * 51});
    for (int i = 0; i < 40; ++i) p.push_back({i * 255 / 39, i * 255 / 39, i * 255 / 39});
    return p;
}

// Uses the squared distance, at most 3 * 255 * 255 = 195075 and so well below the starting value.
// On a tie the lower index wins: black is found in the cube, not among the greys.
std::size_t Nearest(const std::vector<Colour>& palette, Colour c) {
    std::size_t best = 0;
    int bestDistance = 1 << 30;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Writes the low byte first, as the icon format requires, and drops anything above 16 bits.
void Put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Rows are padded to whole groups of 4 bytes. A mask row 48 pixels wide needs (48 + 31) / 32 * 4 =
// 8 bytes, although 6 hold its bits.
int RowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

// One image as stored in an icon file: header, palette, colour rows and the
// transparency mask, both bottom-up.
std::string EncodeImage(const IconImage& image, int bits) {
    // Expects a depth of 4, 8 or 24. At 24 the palette stays empty and no colour table is written.
    const int w = image.width, h = image.height;
    std::vector<Colour> palette;
    if (bits == 4) palette.assign(kPalette16.begin(), kPalette16.end());
    if (bits == 8) palette = Palette256();
    std::string out;
    // The size of the header itself: 16 bytes of fields up to the depth, then the 24 zero bytes,
    // which among other things mean uncompressed.
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(w));
    Put32(out, static_cast<std::uint32_t>(h * 2));  // colour rows and mask rows
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(bits));
    for (int i = 0; i < 6; ++i) Put32(out, 0);
    for (const Colour& c : palette) {
        out += static_cast<char>(c.b);
        out += static_cast<char>(c.g);
        out += static_cast<char>(c.r);
        out += '\0';
    }
    for (int y = h - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(RowBytes(w, bits)), '\0');
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = image.pixels[static_cast<std::size_t>(y * w + x)];
            // The mask below uses the same limit of 128, and the two must agree. Transparent
            // pixels are stored black, because the colour is combined by XOR with the background
            // there and any other value would show through.
            const bool opaque = (p >> 24) >= 128;
            const Colour c =
                opaque ? Colour{static_cast<int>((p >> 16) & 0xFF),
                                static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)}
                       : Colour{0, 0, 0};
            if (bits == 24) {
                row[static_cast<std::size_t>(x * 3)] = static_cast<char>(c.b);
                row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<char>(c.g);
                row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<char>(c.r);
            } else if (bits == 8) {
                row[static_cast<std::size_t>(x)] = static_cast<char>(Nearest(palette, c));
            } else {
                // Two pixels share a byte, the left one in the high half: pixel 5 goes into the
                // low half of byte 2.
                const auto index = static_cast<unsigned>(Nearest(palette, c));
                auto& byte = row[static_cast<std::size_t>(x / 2)];
                byte = static_cast<char>(static_cast<unsigned char>(byte) |
                                         (x % 2 == 0 ? index << 4 : index));
            }
        }
        out += row;
    }
    for (int y = h - 1; y >= 0; --y) {
        std::string row(static_cast<std::size_t>(RowBytes(w, 1)), '\0');
        for (int x = 0; x < w; ++x) {
            if ((image.pixels[static_cast<std::size_t>(y * w + x)] >> 24) < 128) {
                auto& byte = row[static_cast<std::size_t>(x / 8)];
                // A set bit means transparent, and the leftmost pixel has the highest bit: pixel
                // 10 sets 0x20 in byte 1.
                byte = static_cast<char>(static_cast<unsigned char>(byte) | (0x80u >> (x % 8)));
            }
        }
        out += row;
    }
    return out;
}

}  // namespace

std::string BuildMainIconFile() {
    std::vector<std::pair<int, int>> formats;  // size, bits per pixel
    for (int size : {48, 32, 16})
        for (int bits : {4, 8, 24}) formats.emplace_back(size, bits);
    std::vector<std::string> images;
    for (const auto& [size, bits] : formats)
        images.push_back(EncodeImage(RenderMainIcon(size), bits));

    std::string out;
    Put16(out, 0);
    Put16(out, 1);  // icon
    Put16(out, static_cast<unsigned>(formats.size()));
    // Images start after the 6-byte header and the 16-byte entries: with 9 formats the first is at
    // 6 + 144 = 150.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * formats.size());
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const auto [size, bits] = formats[i];
        // Width and height have one byte each, enough for the sizes used here.
        out += static_cast<char>(size);
        out += static_cast<char>(size);
        out += static_cast<char>(bits == 4 ? 16 : 0);  // colours, 0 for 256 and more
        out += '\0';
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(bits));
        Put32(out, static_cast<std::uint32_t>(images[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    // Must append in the order of the directory, since the offsets were summed in that order.
    for (const std::string& image : images) out += image;
    return out;
}
