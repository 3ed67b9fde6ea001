#pragma once
// Text for an HTML page: the five characters that could end an element or an attribute
// value as character references, everything else as given.

#include <string>
#include <string_view>

namespace ovalith::planning {

/// `text` with &, <, >, " and ' as character references.
std::string HtmlEscape(std::string_view text);

/// HtmlEscape(text) with each power written "10^12" in plain text as a superscript
/// (10<sup>12</sup>), so that a page writes its units one way whatever its texts say.
std::string HtmlWithPowers(std::string_view text);

}  // namespace ovalith::planning
