// The window system and the file calls get UTF-16 whatever the bytes were, so
// texts and paths come out the same on a Windows of any locale.
#include <windows.h>

#include "platform/utf16.h"

namespace ovalith::platform {

namespace {

std::wstring Decode(UINT codePage, DWORD flags, std::string_view bytes) {
    const int size = static_cast<int>(bytes.size());
    const int n = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
    if (n <= 0) return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, flags, bytes.data(), size, out.data(), n);
    return out;
}

}  // namespace

std::wstring Widen(std::string_view bytes) {
    if (bytes.empty()) return {};
    std::wstring utf8 = Decode(CP_UTF8, MB_ERR_INVALID_CHARS, bytes);
    if (!utf8.empty()) return utf8;
    return Decode(CP_ACP, 0, bytes);
}

std::string Narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace ovalith::platform
