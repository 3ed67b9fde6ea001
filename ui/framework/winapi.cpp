// The Win32-named calls where the platform has none of its own. A message
// goes through the framework's send, so a bound object's map sees it first.
#include "ui/framework/winapi.h"

#if !defined(_WIN32)

#include "ui/framework/backend.h"
#include "ui/framework/send.h"
#include "ui/framework/winapp.h"

LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return AfxSendMessage(hWnd, msg, wParam, lParam);
}

HWND GetDlgItem(HWND hDlg, int id) { return afx_backend::GetDlgItem(hDlg, id); }

BOOL IsIconic(HWND hWnd) { return afx_backend::IsIconic(hWnd) ? TRUE : FALSE; }

BOOL GetClientRect(HWND hWnd, RECT* rect) {
    if (!afx_backend::IsWindow(hWnd) || rect == nullptr) return FALSE;
    *rect = afx_backend::ClientRect(hWnd);
    return TRUE;
}

HFONT CreateFontA(int height, int width, int /*escapement*/, int /*orientation*/, int weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD /*charSet*/,
                  DWORD /*outPrecision*/, DWORD /*clipPrecision*/, DWORD /*quality*/,
                  DWORD /*pitchAndFamily*/, LPCSTR faceName) {
    // Rotation, character set, precision, quality and pitch have no
    // counterpart in the toolkit's font matching; face, size and style do.
    afx_backend::FontSpec spec;
    spec.height = height;
    spec.width = width;
    spec.weight = weight;
    spec.italic = italic != 0;
    spec.underline = underline != 0;
    spec.strikeOut = strikeOut != 0;
    spec.faceName = faceName == nullptr ? "" : faceName;
    return afx_backend::CreateFont(spec);
}

BOOL DeleteObject(HGDIOBJ object) { return afx_backend::DeleteObject(object) ? TRUE : FALSE; }

int GetSystemMetrics(int index) { return afx_backend::SystemMetric(index); }

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
    return afx_backend::DrawIcon(hdc, x, y, icon) ? TRUE : FALSE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) { return afx_backend::SetTextColor(hdc, color); }

void PostQuitMessage(int exitCode) { AfxPostQuitMessage(exitCode); }

#endif
