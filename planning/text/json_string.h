#pragma once
// A JSON string literal, as every JSON output of the planner writes its texts.

#include <string>
#include <string_view>

namespace ovalith::planning {

/// `text` as a JSON string literal with its quotes: '"' and '\\' escaped, control
/// characters as \b, \f, \n, \r, \t or \u00xx, everything else as given. Texts are
/// checked UTF-8 when read; should a byte that is not come through all the same, it is
/// replaced (U+FFFD), never thrown on.
std::string JsonString(std::string_view text);

}  // namespace ovalith::planning
