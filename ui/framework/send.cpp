#include "ui/framework/send.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "ui/framework/backend.h"

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

LRESULT ItemTextMessage(HWND hWnd, UINT msg, WPARAM index, LPARAM buffer) {
    const std::optional<std::string> item =
        afx_backend::ItemText(hWnd, static_cast<int>(static_cast<std::intptr_t>(index)));
    if (!item) return CB_ERR;
    if (msg == CB_GETLBTEXT) {
        // As on the platform, the caller sized the buffer with CB_GETLBTEXTLEN.
        if (buffer == 0) return CB_ERR;
        std::memcpy(reinterpret_cast<char*>(buffer), item->c_str(), item->size() + 1);
    }
    return static_cast<LRESULT>(item->size());
}

}  // namespace

std::size_t AfxCopyText(std::string_view text, char* buffer, std::size_t size) {
    if (buffer == nullptr || size == 0) return 0;
    std::size_t n = std::min(text.size(), size - 1);
    while (n > 0 && n < text.size() && IsContinuationByte(text[n])) --n;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n;
}

LRESULT AfxSendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (hWnd == nullptr || !afx_backend::IsWindow(hWnd)) return 0;
    switch (msg) {
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(afx_backend::WindowText(hWnd).size());
        case WM_GETTEXT:
            return static_cast<LRESULT>(AfxCopyText(afx_backend::WindowText(hWnd),
                                                    reinterpret_cast<char*>(lParam), wParam));
        case CB_GETLBTEXTLEN:
        case CB_GETLBTEXT:
            return ItemTextMessage(hWnd, msg, wParam, lParam);
        default:
            return afx_backend::Send(hWnd, msg, wParam, lParam);
    }
}
