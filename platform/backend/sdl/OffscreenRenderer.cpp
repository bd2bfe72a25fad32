/*
 * Builds a software renderer over a 32-bit surface in memory, returning null when SDL cannot
 * create either of them.
 */
#include "platform/backend/sdl/OffscreenRenderer.h"

#include <algorithm>

#include "platform/backend/sdl/SdlRenderer.h"

namespace pf {

std::unique_ptr<Renderer> makeOffscreenRenderer(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        // No owner has taken the surface yet, so it is freed by hand here; on success both
        // pointers go to SdlRenderer.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer, surface);
}

}  // namespace pf
