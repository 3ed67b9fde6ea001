#pragma once
// How a measured source may be shown: a camera URL carries its login, which must never
// reach any output, message or plan.

#include <string>
#include <string_view>

namespace ovalith::measure {

/// True for a stream URL (scheme://...) other than file://: measured for a limited time.
bool IsLiveSource(std::string_view source);

/// The source without credentials: a URL loses the user information before '@' in its
/// authority, and the values of query parameters that carry a login (user, password,
/// token and the like) become "***". A file name is returned as it is.
std::string WithoutCredentials(std::string_view source);

/// The name of a source in a plan row: a file's name without its folders, or a URL's host
/// and path (without login, port or query). Line breaks become spaces.
std::string PlanNameOf(std::string_view source);

}  // namespace ovalith::measure
