// The application icon as a Windows icon file, written by our own code from
// the icon's renderer, for the resource script of the Windows build.
#pragma once

#include <string>

/// An .ico file of nine images: 48, 32 and 16 pixels, each in 16 colours,
/// 256 colours and true colour, with a transparency mask.
std::string BuildMainIconFile();
