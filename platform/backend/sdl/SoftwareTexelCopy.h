#pragma once

#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwarePixels.h"
#include "platform/backend/sdl/SoftwareRuns.h"

namespace pf {

/// The w x h texels of src from (sx, sy) on put by shade onto dst from (dx, dy) on, texel
/// for texel, clipped to dst. With the picture's runs, its clear texels cost nothing and
/// solid ones are copied where that gives the same pixels.
void copyTexels(const PixelRows& src, int sx, int sy, int w, int h, const PixelRows& dst, int dx, int dy,
                const pixels::Shade& shade, const TexelRuns* runs);

}  // namespace pf
