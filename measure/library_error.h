#pragma once
// What FFmpeg's error codes from opening or reading a source mean to someone pointing
// at a file or a camera.

#include <cstdint>
#include <string>

namespace ovalith::measure {

/// One line for FFmpeg's error `code` on a live stream (`live`) or a file; a wait cut short
/// names `timeoutSeconds`.
std::string Explain(int code, bool live, std::int64_t timeoutSeconds);

}  // namespace ovalith::measure
