// Window-system calls that dialog code makes directly, by their Win32 names.
// On Windows they are the platform's own; elsewhere the framework provides
// them over its backend.
#pragma once

#include "ui/framework/wintypes.h"

#if !defined(_WIN32)
/// Sends a message to a window and returns the handler's result; 0 for a null window.
LRESULT SendMessageA(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/// Asks the running modal loops to end; the process then exits with `exitCode`.
void PostQuitMessage(int exitCode);
/// Creates a font from the Win32 parameter list; a positive height is the cell height in pixels.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);
/// Releases a font; null and unknown handles are ignored.
BOOL DeleteObject(HGDIOBJ object);
/// Sizes of screen elements (SM_CXICON, SM_CYICON, SM_CXSCREEN, SM_CYSCREEN).
int GetSystemMetrics(int index);
/// Whether a top-level window is minimised.
BOOL IsIconic(HWND hWnd);
/// The client area of a window, origin at 0,0.
BOOL GetClientRect(HWND hWnd, RECT* rect);
/// Draws an icon at its natural size; only valid inside a paint context.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
/// Sets the text colour a control paints with and returns the previous one.
COLORREF SetTextColor(HDC hdc, COLORREF color);
/// The dialog's child with identifier `id`, or null.
HWND GetDlgItem(HWND hDlg, int id);
#endif
