/*
 * Turns storage and retention figures into two inline SVG charts. While groups stream in, a
 * bounded heap keeps the largest and folds the rest into a count and a sum; once all are in, that
 * heap is sorted and drawn as horizontal bars scaled to the longest. The retention chart works
 * from a finished site sizing instead: it picks a round tick step, derives the axis top and left
 * margin from it, then draws grid lines and one column per disk count. Positions and lengths are
 * computed in doubles and cut to whole pixels, while the printed figures come from the exact
 * integers.
 */
#include "planning/report/html_charts.h"

#include <algorithm>

#include "core/site_units.h"
#include "planning/text/html_escape.h"

namespace ovalith::planning {

namespace {

// The bars get what the label and value columns leave: 640 - 190 - 130 = 320 pixels. A full bar
// therefore ends at 510 and its value starts at 516.
constexpr int kWidth = 640;
constexpr int kLabelWidth = 190;
constexpr int kValueWidth = 130;
constexpr int kBarHeight = 16;
constexpr int kRowHeight = 22;
// Bytes of a bar's name shown after its number; the whole name is in its title.
constexpr std::size_t kShownName = 22;

// The cast drops the fraction, so 99.9 gives "99" and every coordinate is a whole number.
std::string Num(double value) { return std::to_string(static_cast<long long>(value)); }

// Length of a bar of `value` out of `largest` over `room` pixels; a non-zero value shows.
double BarLength(double value, double largest, int room) {
    // Also keeps the division below from running with a zero `largest`, which happens when every
    // row holds 0.
    if (largest <= 0 || value <= 0) {
        return 0;
    }
    // 1 out of 1000 over 320 pixels would be 0.32, which Num would cut to 0; the floor of 1 keeps
    // such a bar visible.
    return std::max(1.0, value / largest * room);
}

// The lengths of bars go through a double; the figures shown never do.
double Drawn(WideInt value) { return static_cast<double>(SaturateTo<std::int64_t>(value)); }

// A point without days counts as 0, and a count beyond 64 bits is held at the largest value that
// fits.
std::int64_t DaysOf(const RetentionPoint& point) {
    return SaturateTo<std::int64_t>(point.days.value_or(0));
}

// Whether a kept bar goes before another: more storage, then the earlier group.
bool Before(const StorageBar& a, const StorageBar& b) {
    // Group numbers differ, so the tie-break leaves no two bars equal and the order does not
    // depend on how the heap happened to arrange them.
    return a.gb != b.gb ? a.gb > b.gb : a.number < b.number;
}

// `text` cut to at most `bytes` bytes on a character boundary, with an ellipsis when cut.
std::string Cut(const std::string& text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return text;
    }
    // Gives up one byte for the ellipsis, which itself takes three, so the result can reach
    // `bytes` + 2. `bytes` must be at least 1, or this subtraction wraps round.
    std::size_t cut = bytes - 1;
    // text[cut] is the first byte dropped. While it is a UTF-8 continuation byte (10xxxxxx) the
    // cut lies inside a character: with a two-byte character at 20 and 21, a cut at 21 moves back
    // to 20 and drops it whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return text.substr(0, cut) + "\xE2\x80\xA6";
}

// Leaves the svg element open; the caller appends its content and the closing tag. The viewBox
// matches width and height, so one unit is one pixel.
std::string SvgOpen(int height, std::string_view title) {
    return "<svg class=\"chart\" role=\"img\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(height) +
           "\" width=\"" + Num(kWidth) + "\" height=\"" + Num(height) +
           "\" xmlns=\"http://www.w3.org/2000/svg\"><title>" + HtmlEscape(title) + "</title>";
}

}  // namespace

// Before serves as the heap's "less", which puts the bar that sorts last at the front: least
// storage and, among equals, the highest number. One comparison with the front thus decides
// whether a new group gets in.
void LargestGroups::Add(std::int64_t number, std::string_view name, WideInt gb) {
    StorageBar bar{number, std::string(), gb};
    const auto worstFirst = [](const StorageBar& a, const StorageBar& b) { return Before(a, b); };
    if (m_heap.size() == m_bars) {
        // The test for 0 comes first because front() must not be called on an empty heap.
        if (m_bars == 0 || !Before(bar, m_heap.front())) {
            ++m_otherGroups;
            m_otherGb += gb;
            return;
        }
        // pop_heap only moves the displaced bar to the back, so its storage can still be added to
        // the others before pop_back removes it. If 15 GB displaces 10 GB, the 10 goes into the
        // sum.
        std::pop_heap(m_heap.begin(), m_heap.end(), worstFirst);
        ++m_otherGroups;
        m_otherGb += m_heap.back().gb;
        m_heap.pop_back();
    }
    // The name is copied only for a group that is kept, which spares an allocation for the rest.
    bar.name = std::string(name);
    m_heap.push_back(std::move(bar));
    std::push_heap(m_heap.begin(), m_heap.end(), worstFirst);
}

// A heap is only partly ordered, so a copy is sorted; the heap itself stays intact and more groups
// can still be added.
std::vector<StorageBar> LargestGroups::Largest() const {
    std::vector<StorageBar> bars = m_heap;
    std::sort(bars.begin(), bars.end(), Before);
    return bars;
}

std::string StorageBarsSvg(const LargestGroups& groups, const ReportTexts& texts) {
    struct Row {
        std::string label;  // drawn beside the bar
        std::string title;  // the whole of it, as a tooltip and for screen readers
        WideInt gb;
    };
    std::vector<Row> rows;
    for (const StorageBar& bar : groups.Largest()) {
        const std::string number = "#" + std::to_string(bar.number);
        rows.push_back({bar.name.empty() ? number : number + " " + Cut(bar.name, kShownName),
                        bar.name.empty() ? number : number + " " + bar.name, bar.gb});
    }
    if (groups.otherGroups() > 0) {
        const std::string count = std::to_string(groups.otherGroups());
        std::string label =
            texts.Format("Report.{count} other {groups}",
                         {{"count", count}, {"groups", texts.Unit(count, "groups")}});
        rows.push_back({label, label, groups.otherGb()});
    }
    // The bar of the other groups takes part in the scale, so a large remainder may be the longest
    // bar and shorten the rest.
    double largest = 0;
    for (const Row& r : rows) {
        largest = std::max(largest, Drawn(r.gb));
    }
    const std::string gbUnit = texts.Unit("", "GB");
    std::string svg = SvgOpen(static_cast<int>(rows.size()) * kRowHeight + 8,
                              texts.Text("Report.Storage per group (GB)"));
    const int room = kWidth - kLabelWidth - kValueWidth;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int y = static_cast<int>(i) * kRowHeight + 4;
        const std::string value = texts.Grouped(site::DecimalText(rows[i].gb)) + " " + gbUnit;
        const double length = BarLength(Drawn(rows[i].gb), largest, room);
        svg += "<g><title>" + HtmlEscape(rows[i].title + ": " + value) + "</title>";
        svg += "<text x=\"" + Num(kLabelWidth - 6) + "\" y=\"" + Num(y + 12) +
               "\" text-anchor=\"end\">" + HtmlEscape(rows[i].label) + "</text>";
        svg += "<rect x=\"" + Num(kLabelWidth) + "\" y=\"" + Num(y) + "\" width=\"" + Num(length) +
               "\" height=\"" + Num(kBarHeight) + "\" class=\"bar\"/>";
        svg += "<text x=\"" + Num(kLabelWidth + length + 6) + "\" y=\"" + Num(y + 12) + "\">" +
               HtmlEscape(value) + "</text></g>";
    }
    return svg + "</svg>";
}

// (most - 1) / step + 1 is the number of steps needed to reach `most`, rounded up, so the test
// allows at most 5. For 37 the steps 1, 2 and 5 give 37, 19 and 8 steps, and 10 gives 4. The
// largest 64-bit value stops at 2 * 10^18, before `power` could overflow.
std::int64_t RoundTickStep(std::int64_t most) {
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t m : {1, 2, 5}) {
            const std::int64_t step = m * power;
            if ((most - 1) / step < 5) {
                return step;
            }
        }
    }
}

std::string RetentionSvg(const SiteSizing& site, const ReportTexts& texts) {
    // Only the first point decides whether days are known; a later point without them is drawn as
    // a column of height 0.
    if (!site.figures.array.valid || site.retention.empty() || !site.retention.front().days) {
        return {};
    }
    const auto& points = site.retention;
    std::int64_t most = 0;
    for (const RetentionPoint& p : points) {
        most = std::max(most, DaysOf(p));
    }
    // The axis runs to the tick at or above the most days; its labels set its width.
    const std::int64_t step = RoundTickStep(std::max<std::int64_t>(most, 1));
    // Raising `most` to 1 gives at least one step, so `top` is never 0 when column heights are
    // divided by it. For 37 days: step 10, 4 steps, top 40.
    const std::int64_t steps = (std::max<std::int64_t>(most, 1) - 1) / step + 1;
    const double top = static_cast<double>(step) * static_cast<double>(steps);
    // Ticks in wide integers: the last may lie past the largest 64-bit count.
    const auto tick = [&](std::int64_t t) {
        return texts.Grouped(site::DecimalText(WideInt{t} * step));
    };
    std::size_t widest = 1;
    for (std::int64_t t = 0; t <= steps; ++t) {
        widest = std::max(widest, tick(t).size());
    }
    constexpr int kHeight = 230;
    constexpr int kTop = 24;
    constexpr int kBottom = 36;
    // Allows 6 pixels per byte of the longest tick label: two digits give a margin of 24.
    const int left = static_cast<int>(widest) * 6 + 12;
    const int plot = kHeight - kTop - kBottom;
    const double slot = static_cast<double>(kWidth - left - 4) / static_cast<double>(points.size());
    std::string svg = SvgOpen(kHeight, texts.Text("Report.Days of retention against disk count"));
    for (std::int64_t t = 0; t <= steps; ++t) {
        // SVG's y grows downwards, so tick 0 lies at 24 + 170 = 194 and the top tick at 24. The
        // grid is written before the columns, which are therefore painted over it.
        const double y = kTop + plot - static_cast<double>(t) / static_cast<double>(steps) * plot;
        svg += "<line x1=\"" + Num(left) + "\" x2=\"" + Num(kWidth - 4) + "\" y1=\"" + Num(y) +
               "\" y2=\"" + Num(y) + "\" class=\"grid\"/><text x=\"" + Num(left - 6) + "\" y=\"" +
               Num(y + 4) + "\" text-anchor=\"end\" class=\"tick\">" + HtmlEscape(tick(t)) +
               "</text>";
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RetentionPoint& p = points[i];
        // With a top of 40, 20 days give 85 of the 170 pixels, and the column starts at y = 109.
        const double h = static_cast<double>(DaysOf(p)) / top * plot;
        const double x = left + slot * static_cast<double>(i);
        const bool chosen = p.disks == site.figures.array.disks;
        const std::string days = site::DecimalText(p.days.value_or(0));
        const std::string disks = std::to_string(p.disks);
        const std::string daysText = texts.Grouped(days) + " " + texts.Unit(days, "days");
        svg += "<g><title>" +
               HtmlEscape(disks + " " + texts.Unit(disks, "disks") + ": " + daysText) + "</title>";
        // Leaves 2 pixels free on each side; with many points the slot may shrink below 6, and the
        // column then stays 2 pixels wide.
        svg += "<rect x=\"" + Num(x + 2) + "\" y=\"" + Num(kTop + plot - h) + "\" width=\"" +
               Num(std::max(2.0, slot - 4)) + "\" height=\"" + Num(h) + "\" class=\"" +
               (chosen ? "chosen" : "bar") + "\"/>";
        svg += "<text x=\"" + Num(x + slot / 2) + "\" y=\"" + Num(kHeight - kBottom + 14) +
               "\" text-anchor=\"middle\">" + disks + "</text>";
        // Only the chosen column has its days written above it; the others show them in their
        // tooltip.
        if (chosen) {
            svg += "<text x=\"" + Num(x + slot / 2) + "\" y=\"" + Num(kTop + plot - h - 4) +
                   "\" text-anchor=\"middle\">" + HtmlEscape(daysText) + "</text>";
        }
        svg += "</g>";
    }
    svg += "<text x=\"" + Num((kWidth + left) / 2) + "\" y=\"" + Num(kHeight - 4) +
           "\" text-anchor=\"middle\">" +
           HtmlEscape(texts.Text("Report.Disks in the array (the chosen count in dark)")) +
           "</text>";
    return svg + "</svg>";
}

}  // namespace ovalith::planning
