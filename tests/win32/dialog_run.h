// Helpers for driving real Win32 dialogs from tests: actions run from inside
// the next modal loop, keys posted as the keyboard would, and texts read back
// as the window system holds them (UTF-16).
#pragma once

#include <functional>
#include <string>

#include "ui/framework/afx.h"

namespace ovalith_test {

/// Runs `action` once from inside the next message loop that runs.
void InsideLoop(std::function<void()> action);
/// Posts a key press and release to the window with the focus.
void PressKey(UINT virtualKey);
/// Dispatches every message waiting in this thread's queue.
void Pump();
/// The window's text as the window system holds it.
std::wstring WideText(HWND hWnd);

}  // namespace ovalith_test
