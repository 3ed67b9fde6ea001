// Sending a message from the framework's side of the seam. Texts leave a
// window here, in one way for every backend: copied out as UTF-8 bytes and
// never cut inside a character.
#pragma once

#include <cstddef>
#include <string_view>

#include "ui/framework/wintypes.h"

/// Copies at most `size - 1` bytes of `text` and a terminator into `buffer`,
/// ending before a UTF-8 character that would not fit whole; returns the
/// bytes copied. Writes nothing when `buffer` is null or `size` is 0.
std::size_t AfxCopyText(std::string_view text, char* buffer, std::size_t size);

/// Sends a message to a window through the backend and returns its result;
/// 0 for a null or dead window. WM_GETTEXT, WM_GETTEXTLENGTH, CB_GETLBTEXT
/// and CB_GETLBTEXTLEN are answered here from the window's byte texts.
LRESULT AfxSendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
