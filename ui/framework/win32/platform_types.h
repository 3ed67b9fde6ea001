// The framework's window-system vocabulary on Windows: the platform's own
// handles, types and numbers, plus the two the platform headers leave out.
#pragma once

// std::min and std::max stay usable beside the platform headers.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: the common-controls header builds on its types.
#include <commctrl.h>

// Two numbers dialog code uses that the platform headers leave to resource
// scripts and to the 16-bit past: the "no identifier" of a control and the
// single colour message the framework's maps key every WM_CTLCOLOR* by.
#ifndef IDC_STATIC
inline constexpr int IDC_STATIC = -1;
#endif
#ifndef WM_CTLCOLOR
inline constexpr UINT WM_CTLCOLOR = 0x0019;
#endif
