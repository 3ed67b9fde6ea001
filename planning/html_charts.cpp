/*
 * Draws two charts as SVG text. StorageBarsSvg ranks the groups by storage, folds the smallest
 * into one bar and scales the lengths to the longest; RetentionSvg draws one column per disk count
 * and marks the chosen one. In both, doubles serve only for geometry, while the printed figures
 * come from the exact wide integers. Coordinates pass through Num, which drops fractions.
 */
#include "planning/html_charts.h"

#include <algorithm>
#include <numeric>

#include "core/site_units.h"
#include "planning/html_escape.h"

namespace ovalith::planning {

namespace {

constexpr int kWidth = 640;
constexpr int kLabelWidth = 170;
constexpr int kValueWidth = 110;
constexpr int kBarHeight = 16;
constexpr int kRowHeight = 22;

// Truncates toward zero, so 90.9 is written as 90. The caller keeps the value within the range of
// long long.
std::string Num(double value) { return std::to_string(static_cast<long long>(value)); }

// Length of a bar of `value` out of `largest` over `room` pixels; a non-zero value shows.
double BarLength(double value, double largest, int room) {
    // Also keeps the division below from running with a zero divisor when every group stores
    // nothing.
    if (largest <= 0 || value <= 0) {
        return 0;
    }
    // With 360 pixels of room, 50 out of 200 gives 90 pixels, while 1 out of 1000 would give 0.36
    // and is raised to 1 so that Num does not cut it to 0.
    return std::max(1.0, value / largest * room);
}

// A point without days counts as 0, and a number of days past 64 bits is clamped before it becomes
// a double.
double DaysOf(const RetentionPoint& point) {
    return static_cast<double>(SaturateTo<std::int64_t>(point.days.value_or(0)));
}

// The index is the group's place in the plan, not its rank in the chart, so an unnamed group has
// the same number here as in the report's table.
std::string GroupLabel(const KeptGroup& group, std::size_t index) {
    return group.name.empty() ? "Group " + std::to_string(index + 1) : group.name;
}

}  // namespace

std::string StorageBarsSvg(const std::vector<KeptGroup>& groups, std::size_t shown) {
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const std::size_t bars = std::min(order.size(), shown);
    // Sorts indexes, not groups, which leaves the plan order intact for GroupLabel. Only the first
    // `bars` places are put in order; the remainder stays unsorted, which is enough because it is
    // only summed. Groups with equal storage may come in either order.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(bars), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          return groups[a].figures.storageGB > groups[b].figures.storageGB;
                      });
    // The figures shown are the exact integers; only the bars' lengths go through a double.
    struct Bar {
        std::string label;
        WideInt gb;
    };
    std::vector<Bar> rows;
    for (std::size_t i = 0; i < bars; ++i) {
        rows.push_back(
            {GroupLabel(groups[order[i]], order[i]), groups[order[i]].figures.storageGB});
    }
    // With 30 groups and 24 shown, the 25th row reads "6 other groups" and holds their sum.
    if (order.size() > bars) {
        WideInt rest = 0;
        for (std::size_t i = bars; i < order.size(); ++i) {
            rest += groups[order[i]].figures.storageGB;
        }
        rows.push_back({std::to_string(order.size() - bars) + " other groups", rest});
    }
    const auto drawn = [](WideInt gb) { return static_cast<double>(SaturateTo<std::int64_t>(gb)); };
    double largest = 0;
    // Runs after the summed row is added, because that row can be the longest of all.
    for (const Bar& r : rows) {
        largest = std::max(largest, drawn(r.gb));
    }
    const int height = static_cast<int>(rows.size()) * kRowHeight + 8;
    std::string svg =
        "<svg class=\"chart\" role=\"img\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height) +
        "\" width=\"" + Num(kWidth) + "\" height=\"" + Num(height) +
        "\" xmlns=\"http://www.w3.org/2000/svg\"><title>Storage per group (GB)</title>";
    const int room = kWidth - kLabelWidth - kValueWidth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = static_cast<int>(i) * kRowHeight + 4;
        std::string label = rows[i].label;
        if (label.size() > 26) {
            // Long labels are cut (whole characters only) and end in an ellipsis; the table
            // holds them in full.
            std::size_t cut = 24;
            // A byte of the form 10xxxxxx continues a character. If a two-byte character fills
            // bytes 23 and 24, the cut moves from 24 to 23 and the whole character goes. Cutting
            // comes before HtmlEscape, so an entity is never split.
            while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            label = label.substr(0, cut) + "\xE2\x80\xA6";
        }
        const double length = BarLength(drawn(rows[i].gb), largest, room);
        svg += "<text x=\"" + Num(kLabelWidth - 6) + "\" y=\"" + Num(y + 12) +
               "\" text-anchor=\"end\">" + HtmlEscape(label) + "</text>";
        svg += "<rect x=\"" + Num(kLabelWidth) + "\" y=\"" + Num(y) + "\" width=\"" + Num(length) +
               "\" height=\"" + Num(kBarHeight) + "\" class=\"bar\"/>";
        svg += "<text x=\"" + Num(kLabelWidth + length + 6) + "\" y=\"" + Num(y + 12) + "\">" +
               site::DecimalText(rows[i].gb) + " GB</text>";
    }
    return svg + "</svg>";
}

std::string RetentionSvg(const SiteSizing& site) {
    // Only the first point decides whether the chart is drawn; a later one without days becomes a
    // column of height 0.
    if (!site.figures.array.valid || site.retention.empty() || !site.retention.front().days) {
        return {};
    }
    const auto& points = site.retention;
    double most = 0;
    for (const RetentionPoint& p : points) {
        most = std::max(most, DaysOf(p));
    }
    constexpr int kHeight = 220;
    constexpr int kTop = 20;
    constexpr int kBottom = 36;
    constexpr int kLeft = 10;
    const int plot = kHeight - kTop - kBottom;
    const double step =
        static_cast<double>(kWidth - 2 * kLeft) / static_cast<double>(points.size());
    std::string svg = "<svg class=\"chart\" role=\"img\" viewBox=\"0 0 " + Num(kWidth) + " " +
                      Num(kHeight) + "\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) +
                      "\" xmlns=\"http://www.w3.org/2000/svg\"><title>Days of retention against "
                      "disk count</title>";
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RetentionPoint& p = points[i];
        const double days = DaysOf(p);
        // The plot is 220 - 20 - 36 = 164 pixels high, so 30 days against a maximum of 60 gives
        // 82. SVG's y grows downward, hence the top edge at kTop + plot - h.
        const double h = most > 0 ? days / most * plot : 0;
        const double x = kLeft + step * static_cast<double>(i);
        const bool chosen = p.disks == site.figures.array.disks;
        svg += "<rect x=\"" + Num(x + 2) + "\" y=\"" + Num(kTop + plot - h) + "\" width=\"" +
               Num(std::max(2.0, step - 4)) + "\" height=\"" + Num(h) + "\" class=\"" +
               (chosen ? "chosen" : "bar") + "\"/>";
        svg += "<text x=\"" + Num(x + step / 2) + "\" y=\"" + Num(kHeight - kBottom + 14) +
               "\" text-anchor=\"middle\">" + std::to_string(p.disks) + "</text>";
        // Only the chosen and the last column carry their days.
        if (chosen || i + 1 == points.size()) {
            svg += "<text x=\"" + Num(x + step / 2) + "\" y=\"" + Num(kTop + plot - h - 4) +
                   "\" text-anchor=\"middle\">" + site::DecimalText(p.days.value_or(0)) +
                   " d</text>";
        }
    }
    svg += "<text x=\"" + Num(kWidth / 2) + "\" y=\"" + Num(kHeight - 4) +
           "\" text-anchor=\"middle\">disks in the array (the chosen count in dark)</text>";
    return svg + "</svg>";
}

}  // namespace ovalith::planning
