// Text at the Windows boundary, and the executable's own path. The program holds texts and paths as
// bytes in UTF-8; Windows takes UTF-16. A text an older install saved in the system's ANSI code
// page is still read right: bytes that are not valid UTF-8 are taken in that code page. Shared by
// the Win32 backend and the settings layer's file and process calls.
#pragma once

#include <string>
#include <string_view>

namespace afx_win32 {

/// Bytes to UTF-16: UTF-8 when the bytes are valid UTF-8, else the system's
/// ANSI code page.
std::wstring Widen(std::string_view bytes);
/// UTF-16 to UTF-8 bytes.
std::string Narrow(std::wstring_view text);

/// The running executable's full path in UTF-8, however long and in whatever
/// script its folder is named; empty when the system cannot tell.
std::string ExecutablePath();

}  // namespace afx_win32
