// Fonts, paint contexts and icons of the Win32 backend: the platform's own
// objects. An icon comes from the executable's resources, else it is drawn
// from the renderer the program registered.
#include <map>

#include "ui/framework/backend.h"
#include "ui/framework/win32/win32_internal.h"

namespace {

std::map<HDC, PAINTSTRUCT>& Paints() {
    static std::map<HDC, PAINTSTRUCT> paints;
    return paints;
}

HICON IconFromImage(const IconImage& image) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // rows top to bottom
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr) return nullptr;
    auto* out = static_cast<DWORD*>(bits);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        // The colour bitmap of an icon with alpha holds premultiplied values.
        const std::uint32_t p = image.pixels[i];
        const std::uint32_t a = p >> 24;
        auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[i] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) |
                 scale(p & 0xFF);
    }
    HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

}  // namespace

namespace afx_backend {

HFONT CreateFont(const FontSpec& spec) {
    const std::wstring face = afx_win32::Widen(spec.faceName);
    return CreateFontW(spec.height, spec.width, 0, 0, spec.weight, spec.italic, spec.underline,
                       spec.strikeOut, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
}

bool DeleteObject(void* object) { return object != nullptr && ::DeleteObject(object) != FALSE; }

HDC BeginPaint(HWND hWnd) {
    PAINTSTRUCT ps{};
    HDC hdc = ::BeginPaint(hWnd, &ps);
    if (hdc != nullptr) Paints()[hdc] = ps;
    return hdc;
}

void EndPaint(HWND hWnd, HDC hdc) {
    auto it = Paints().find(hdc);
    if (it == Paints().end()) return;
    ::EndPaint(hWnd, &it->second);
    Paints().erase(it);
}

COLORREF SetTextColor(HDC hdc, COLORREF color) { return ::SetTextColor(hdc, color); }

bool DrawIcon(HDC hdc, int x, int y, HICON icon) { return ::DrawIcon(hdc, x, y, icon) != FALSE; }

HICON LoadIcon(UINT id) {
    static std::map<UINT, HICON> cache;
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    auto* icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id),
                                               IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    if (icon == nullptr) {
        if (IconRenderer render = Host().FindIcon(id)) {
            icon = IconFromImage(render(GetSystemMetrics(SM_CXICON)));
        }
    }
    cache[id] = icon;
    return icon;
}

}  // namespace afx_backend
