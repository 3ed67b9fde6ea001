// Text at the Windows boundary. The program holds texts and paths as UTF-8
// bytes; Windows takes UTF-16. A text an older install saved in the system's
// ANSI code page is still read right: bytes that are not valid UTF-8 are taken
// in that code page. Built for Windows only.
#pragma once

#include <string>
#include <string_view>

namespace ovalith::platform {

/// Bytes to UTF-16: UTF-8 when the bytes are valid UTF-8, else the system's
/// ANSI code page.
std::wstring Widen(std::string_view bytes);
/// UTF-16 to UTF-8 bytes.
std::string Narrow(std::wstring_view text);

}  // namespace ovalith::platform
