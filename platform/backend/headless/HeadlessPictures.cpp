#include <algorithm>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/OffscreenRenderer.h"

namespace pf {

// On its own: the one part of the headless backend that needs the graphics libraries.
HeadlessBackend::HeadlessBackend(int screenWidth, int screenHeight)
    : HeadlessBackend(screenWidth, screenHeight,
                      makeOffscreenRenderer(std::max(1, screenWidth), std::max(1, screenHeight))) {}

}  // namespace pf
