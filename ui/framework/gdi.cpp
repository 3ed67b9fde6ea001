/*
 * Ties drawing handles to object lifetimes: CGdiObject's destructor deletes what it still owns,
 * and CPaintDC brackets its life with BeginPaint and EndPaint. CDC only forwards to its handle and
 * releases nothing. AfxScaleForDpi is independent of both.
 */
#include "ui/framework/gdi.h"

#include "ui/framework/backend.h"
#include "ui/framework/winapi.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CGdiObject::~CGdiObject() { DeleteObject(); }

int AfxScaleForDpi(int pixels) {
#if defined(_WIN32)
    HDC screen = ::GetDC(nullptr);
    // Without a screen context 96 leaves the size unchanged; at 144 DPI, 16 pixels become 24.
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    return ::MulDiv(pixels, dpi, 96);
#else
    return pixels;
#endif
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // Replacing a held handle would leak it.
    if (object == nullptr || m_hObject != nullptr) return FALSE;
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    // Detaching first clears m_hObject even if deletion fails, so the destructor won't try again.
    const BOOL ok = ::DeleteObject(Detach());
    return ok;
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }

BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = afx_backend::BeginPaint(m_hWnd); }

CPaintDC::~CPaintDC() { afx_backend::EndPaint(m_hWnd, m_hDC); }
