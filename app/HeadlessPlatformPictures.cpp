#include <algorithm>

#include "app/HeadlessPlatform.h"
#include "platform/backend/sdl/OffscreenRenderer.h"

namespace tractor {

// On its own: the one part of the headless platform that needs the graphics and image
// libraries.
HeadlessPlatform::HeadlessPlatform(int width, int height, const std::string& assetDir,
                                   std::uint64_t randomSeed)
    : HeadlessPlatform(width, height, assetDir,
                       pf::makeOffscreenRenderer(std::max(1, width), std::max(1, height)), pf::decodePicture,
                       randomSeed) {}

}  // namespace tractor
