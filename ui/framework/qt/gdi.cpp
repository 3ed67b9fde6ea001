// Fonts, paint contexts and icons of the Qt backend.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <map>
#include <unordered_set>

#include "ui/framework/backend.h"
#include "ui/framework/qt/handles.h"

namespace {

std::unordered_set<HFONT__*>& Fonts() {
    static std::unordered_set<HFONT__*> fonts;
    return fonts;
}

QPixmap ToPixmap(const IconImage& image) {
    QImage img(image.width, image.height, QImage::Format_ARGB32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            img.setPixel(x, y, image.pixels[static_cast<std::size_t>(y * image.width + x)]);
        }
    }
    return QPixmap::fromImage(img);
}

// A positive height is the cell height (ascent plus descent), a negative one
// the character height; Qt sizes by the latter, so the cell is scaled down.
void ApplyHeight(QFont& font, int height) {
    if (height < 0) {
        font.setPixelSize(-height);
    } else if (height > 0) {
        int size = height;
        font.setPixelSize(size);
        while (size > 1 && QFontMetrics(font).height() > height) font.setPixelSize(--size);
    }
}

}  // namespace

namespace afx_backend {

HFONT CreateFont(const FontSpec& spec) {
    auto* f = new HFONT__;
    f->font = QFont(afx_qt::ToQt(spec.faceName));
    ApplyHeight(f->font, spec.height);
    if (spec.weight > 0)
        f->font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 1, 1000)));
    f->font.setItalic(spec.italic);
    f->font.setUnderline(spec.underline);
    f->font.setStrikeOut(spec.strikeOut);
    Fonts().insert(f);
    return f;
}

bool DeleteObject(void* object) {
    auto* f = static_cast<HFONT__*>(object);
    if (Fonts().erase(f) == 0) return false;
    delete f;
    return true;
}

HDC BeginPaint(HWND hWnd) {
    auto* dc = new HDC__;
    HWND__* h = afx_qt::Lookup(hWnd);
    if (h != nullptr && h->painting && h->widget) dc->painter = new QPainter(h->widget);
    return dc;
}

void EndPaint(HWND /*hWnd*/, HDC hdc) {
    if (hdc == nullptr) return;
    delete hdc->painter;
    delete hdc;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
    if (hdc == nullptr) return 0;
    const QColor old = hdc->textColor;
    hdc->textColor = QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                            static_cast<int>((color >> 16) & 0xFF));
    hdc->textColorSet = true;
    return RGB(static_cast<BYTE>(old.red()), static_cast<BYTE>(old.green()),
               static_cast<BYTE>(old.blue()));
}

bool DrawIcon(HDC hdc, int x, int y, HICON icon) {
    if (hdc == nullptr || hdc->painter == nullptr || icon == nullptr) return false;
    hdc->painter->drawPixmap(x, y, icon->icon.pixmap(32, 32));
    return true;
}

HICON LoadIcon(UINT id) {
    static std::map<UINT, HICON__> cache;
    if (auto it = cache.find(id); it != cache.end()) return &it->second;
    IconRenderer render = Host().FindIcon(id);
    if (render == nullptr) return nullptr;
    HICON__& icon = cache[id];
    for (int size : {16, 32, 48}) icon.icon.addPixmap(ToPixmap(render(size)));
    return &icon;
}

}  // namespace afx_backend
