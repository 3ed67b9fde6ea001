#pragma once
// The site sizing as a list of named entries: first the assumptions (every site option
// with its value or default and unit), then the figures, section by section. Text, CSV,
// JSON and the HTML report all print this one list.

#include <string>
#include <vector>

#include "planning/site/site_figures.h"
#include "planning/site/site_options.h"
#include "planning/text/report_texts.h"

namespace ovalith::planning {

/// One assumption or figure.
struct SiteEntry {
    std::string section;  ///< "assumptions", "storage", "array", "recorders" or "network"
    std::string key;      ///< JSON key and CSV name, e.g. "needed_gb"
    std::string label;    ///< what the text and the report call it, in their language
    std::string value;    ///< exact decimal text, "true"/"false", or text
    std::string unit;     ///< unit, may be empty
    bool text = false;    ///< the value is text rather than a number or truth value
};

/// Every entry of a site sizing, and its warnings.
struct SiteEntries {
    std::vector<SiteEntry> entries;     ///< in print order
    std::vector<std::string> warnings;  ///< one sentence each
};

/// The value of `entry` as people read it: "unlimited", "true" and "false" in the language
/// of `texts` (as "yes" and "no"), any other value as it is.
std::string ValueForPeople(const SiteEntry& entry, const ReportTexts& texts);

/// The entries for `site` sized with `options`, labels and warnings in the language of
/// `texts` (machine outputs take the English default).
SiteEntries ListSite(const SiteSizing& site, const SiteOptions& options,
                     const ReportTexts& texts = ReportTexts());

}  // namespace ovalith::planning
