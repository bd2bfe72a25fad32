#pragma once

#include <memory>

#include "platform/backend/Renderer.h"

namespace pf {

/// A software renderer drawing into a width x height pixel picture in memory. Needs no
/// display or window system; present() changes nothing, savePng writes the picture.
std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height);

}  // namespace pf
