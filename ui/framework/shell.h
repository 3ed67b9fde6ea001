// Handing a file to the desktop: the program the desktop opens such files
// with (a browser for a web page), and the hook through which tests answer
// instead of starting one (as AfxSetPromptHandler does for message boxes).
#pragma once

#include <functional>
#include <string>

/// Answers a request to open a file instead of the desktop: true when it "started".
using AfxShellOpenHandler = std::function<bool(const std::string& path)>;

/// Routes every later AfxShellOpen to `handler` (empty: the desktop); returns the previous one.
AfxShellOpenHandler AfxSetShellOpenHandler(AfxShellOpenHandler handler);

/// Opens the file at `path` (UTF-8) with the desktop's program for it and does not wait;
/// false when nothing could be started.
bool AfxShellOpen(const std::string& path);
