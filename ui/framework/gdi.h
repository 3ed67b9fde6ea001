// Drawing objects and contexts: fonts, device contexts and the paint context
// a WM_PAINT handler opens.
#pragma once

#include "ui/framework/wnd.h"

/// Owner of a drawing object handle; deletes it on destruction unless detached.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;  ///< the owned handle, or null

    /// Takes ownership of `object`; fails when this already holds one.
    BOOL Attach(HGDIOBJ object);
    /// Gives up ownership and returns the handle.
    HGDIOBJ Detach();
    /// Deletes the owned object now.
    BOOL DeleteObject();
};

/// A size in pixels meant at 96 DPI, at the system's DPI: the Windows build is
/// DPI-aware, so what it draws in pixels scales as its dialogs do; the Qt
/// backend's pixels are logical and Qt scales them itself.
int AfxScaleForDpi(int pixels);

/// A font object: Attach a font from CreateFontA.
class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    /// The font handle.
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

/// A device context; this base does not own its handle.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    /// Wraps `hdc` without owning it.
    explicit CDC(HDC hdc) : m_hDC(hdc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;  ///< the context

    /// The context handle.
    HDC GetSafeHdc() const { return m_hDC; }
    /// Sets the text colour and returns the previous one.
    COLORREF SetTextColor(COLORREF color);
    /// Draws an icon at x, y.
    BOOL DrawIcon(int x, int y, HICON icon);
};

/// The paint context of a window inside its WM_PAINT handler.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    /// Opens the paint context of `wnd`.
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

private:
    HWND m_hWnd;
};
