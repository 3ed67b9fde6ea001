// The application icon as PNG pictures, for the icon theme of Linux desktops.
#pragma once

#include <string>

#include "ui/framework/resources.h"

/// A PNG file (8-bit RGBA, not interlaced) holding `image` exactly.
std::string EncodePng(const IconImage& image);
