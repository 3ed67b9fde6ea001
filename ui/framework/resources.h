// The program's resources as the framework finds them: dialog templates and
// icons registered by identifier at start-up, before any dialog runs. This
// stands in for the resource section of an executable.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/framework/template.h"

/// An icon picture: `width` x `height` pixels, 0xAARRGGBB, rows top to bottom.
struct IconImage {
    int width = 0;                      ///< pixels per row
    int height = 0;                     ///< rows
    std::vector<std::uint32_t> pixels;  ///< width * height premultiplied-free ARGB values
};

/// Draws an icon resource at `size` x `size` pixels.
using IconRenderer = IconImage (*)(int size);

/// Makes `tmpl` findable by its identifier; a later registration replaces an earlier one.
void AfxRegisterDialogTemplate(const DialogTemplate& tmpl);
/// The template registered under `id`, or null.
const DialogTemplate* AfxFindDialogTemplate(UINT id);
/// Registers an icon resource, drawn on demand at the sizes a backend needs.
void AfxRegisterIcon(UINT id, IconRenderer renderer);
/// The renderer registered under `id`, or null.
IconRenderer AfxFindIcon(UINT id);
