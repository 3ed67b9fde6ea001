// The application icon, drawn from geometry so no picture file is needed:
// a blue tile holding a light oval disk platter with a red recording dot.
#include <algorithm>
#include <cmath>

#include "ui/res/templates.h"

namespace {

struct Rgba {
    double r, g, b, a;
};

// Colour of the picture at a point of the unit square (0..1, y down).
Rgba Sample(double x, double y) {
    const double cx = x - 0.5, cy = y - 0.5;
    const double corner = 0.18;
    const double qx = std::max(std::abs(cx) - (0.5 - corner), 0.0);
    const double qy = std::max(std::abs(cy) - (0.5 - corner), 0.0);
    if (qx * qx + qy * qy > corner * corner) return {0, 0, 0, 0};  // outside the tile
    Rgba c{0.10, 0.27, 0.55, 1.0};
    const double oval = (cx * cx) / (0.40 * 0.40) + (cy * cy) / (0.26 * 0.26);
    if (oval <= 1.0) c = {0.86, 0.90, 0.96, 1.0};
    if (oval <= 0.18) c = {0.10, 0.27, 0.55, 1.0};  // the platter's hub
    const double dx = x - 0.78, dy = y - 0.22;
    if (dx * dx + dy * dy <= 0.12 * 0.12) c = {0.85, 0.12, 0.12, 1.0};
    return c;
}

std::uint32_t Channel(double v, int shift) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)) << shift;
}

}  // namespace

IconImage RenderMainIcon(int size) {
    IconImage image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    constexpr int kGrid = 4;  // 4 x 4 samples per pixel smooth the edges
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Rgba s =
                        Sample((px + (sx + 0.5) / kGrid) / size, (py + (sy + 0.5) / kGrid) / size);
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            }
            const double a = sum.a / (kGrid * kGrid);
            const double k = sum.a > 0 ? 1.0 / sum.a : 0.0;
            image.pixels[static_cast<std::size_t>(py * size + px)] =
                Channel(a, 24) | Channel(sum.r * k, 16) | Channel(sum.g * k, 8) |
                Channel(sum.b * k, 0);
        }
    }
    return image;
}
