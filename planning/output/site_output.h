#pragma once
// The site figures as text, CSV rows and a JSON object. All three print the same list
// of entries (site_entries.h), so they always carry the same figures.

#include <cstddef>
#include <string>

#include "planning/site/site_entries.h"
#include "planning/text/output_buffer.h"

namespace ovalith::planning {

/// Appends "Site sizing" and one "label: value unit" line an entry, then any warnings, in
/// the language of `texts` (the entries' labels and warnings already are).
void AppendSiteText(OutputBuffer& out, const SiteEntries& entries,
                    const ReportTexts& texts = ReportTexts());

/// Appends one row an entry, `width` cells wide at least 4: "site", the key
/// (section.name), the value and the unit, then empty cells; a warning is a row
/// "site,warning,TEXT".
void AppendSiteCsv(OutputBuffer& out, const SiteEntries& entries, std::size_t width,
                   char separator);

/// `"site":{...}`: one object a section keyed by the entries' names, with numbers as exact
/// decimals, and "warnings" as a list of texts.
std::string SiteJson(const SiteEntries& entries);

}  // namespace ovalith::planning
