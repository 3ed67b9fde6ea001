// Reads arbitrary texts as the site options and, when they are accepted, sizes a site with
// them and words it in every output, the HTML report included. The input is up to twelve
// option texts separated by newlines, in option order (an empty line: not given), then a
// line with the day's bytes of the plan.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planning/output/site_output.h"
#include "planning/report/html_report.h"
#include "planning/site/site_entries.h"
#include "planning/site/site_figures.h"
#include "planning/site/site_options.h"

using namespace ovalith::planning;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::optional<std::string>, kSiteOptionCount> texts;
    for (std::size_t i = 0; i < kSiteOptionCount && !input.empty(); ++i) {
        const std::size_t end = input.find('\n');
        const std::string_view text = input.substr(0, end);
        if (!text.empty()) {
            texts[i] = std::string(text);
        }
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }
    SiteOptions options;
    if (!ReadSiteOptions(texts, options).empty()) {
        return 0;
    }
    // The rest of the input, as a number of cameras at 8192 kbit/s recording all day.
    std::uint64_t cameras = 0;
    for (char c : input.substr(0, 7)) {
        cameras = cameras * 10 + static_cast<unsigned char>(c) % 10;
    }
    CameraGroup group;
    group.measured = true;
    group.kbps = 8192;
    group.table.cameraCount = static_cast<std::int32_t>(cameras % 1'000'000 + 1);
    group.table.days = static_cast<std::int32_t>(cameras % 4000);
    const GroupFigures figures = FiguresOf(group);
    PlanTotals totals;
    totals.Add(figures, group.table.cameraCount);
    SiteSizing site;
    if (!SizePlan(totals, options, site).empty()) {
        return 0;
    }
    const std::string json = SiteJson(ListSite(site, options));
    std::vector<KeptGroup> kept = {{group, "fuzz", figures}};
    const std::string html = RenderHtmlReport({"fuzz", kept, totals, &options, &site});
    // A sized site always has figures to show: an empty output is a fault, and libFuzzer
    // reports only a crash, so abort rather than return.
    if (json.empty() || html.empty()) {
        std::abort();
    }
    return 0;
}
