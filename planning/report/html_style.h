#pragma once
// The style sheet of the HTML report: plain on screen, A4 in print.

namespace ovalith::planning {

/// Inline CSS of the report page. Cells wrap at spaces, so a column is as wide as its
/// longest word; a word breaks only when it alone is wider than the page (break-word, unlike
/// anywhere, leaves the column widths to whole words). Figures stay on one line up to 7
/// digits; longer ones wrap between their digit groups (thin spaces) rather than widen the
/// page. In print each chart moves to the next
/// page whole when it does not fit, but the charts do not move together, which could leave a
/// page holding only the end of the group table.
inline constexpr const char* kReportStyle = R"css(
@page { size: A4; margin: 14mm 12mm; }
body { font: 10.5pt/1.35 "Liberation Sans", Arial, "Noto Sans CJK SC", "Noto Sans CJK",
       "Noto Serif CJK SC", sans-serif; color: #111; margin: 24px auto; max-width: 190mm; }
h1 { font-size: 18pt; margin: 0 0 4px; }
h2 { font-size: 13pt; margin: 18px 0 6px; border-bottom: 1px solid #999; }
h3 { font-size: 11pt; margin: 12px 0 4px; }
p.source { color: #444; margin: 0 0 10px; }
table { border-collapse: collapse; width: 100%; font-size: 9pt; }
th, td { border: 1px solid #bbb; padding: 2px 4px; text-align: right; vertical-align: top;
         overflow-wrap: break-word; hyphens: manual; }
th { background: #eee; }
td[data-key="name"], td.text, table.site th { text-align: left; }
td[data-value] { white-space: nowrap; }
td.long { white-space: normal; }
table.site { width: auto; min-width: 60%; }
tfoot th, tfoot td { font-weight: bold; background: #f4f4f4; }
.warning { border: 2px solid #b00; background: #fee; color: #600; padding: 6px 10px;
           margin: 10px 0; }
figure { margin: 6px 0; }
svg.chart { max-width: 100%; height: auto; font-size: 11px; }
svg .bar { fill: #4a78b0; }
svg .chosen { fill: #173a63; }
svg .grid { stroke: #ccc; stroke-width: 1; }
svg .tick { fill: #444; }
@media print {
  body { margin: 0; max-width: none; }
  thead { display: table-header-group; }
  tfoot { display: table-row-group; }
  tr, figure, .warning, table.site { break-inside: avoid; }
  h2, h3 { break-after: avoid; }
}
)css";

}  // namespace ovalith::planning
