/*
 * Decodes an image file into a plain array of colours through a temporary SDL surface, so at()
 * needs neither SDL nor the file afterwards.
 */
#include "platform/backend/sdl/PngPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace pf {

std::optional<PngPicture> PngPicture::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    PngPicture p;
    p.width = s->w;
    p.height = s->h;
    p.pixels.reserve(static_cast<std::size_t>(s->w) * s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Rows lie pitch bytes apart, which can be more than width * 4, so the step is taken in
        // bytes before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                 y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t v = row[x];
            // Shifts work on the packed value, whatever the byte order: 0x80FF4020 is stored as
            // FF, 40, 20, then alpha 80.
            p.pixels.push_back(
                {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), std::uint8_t(v >> 24)});
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return p;
}

Color PngPicture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    return pixels[static_cast<std::size_t>(y) * width + x];
}

}  // namespace pf
