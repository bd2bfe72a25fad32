#include "platform/backend/sdl/SdlPictures.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/SdlRenderer.h"

namespace pf {

void bleedEdgeColours(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return;
    auto* base = static_cast<std::uint8_t*>(s->pixels);
    auto at = [&](int x, int y) { return reinterpret_cast<std::uint32_t*>(base + y * s->pitch) + x; };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            std::uint32_t* p = at(x, y);
            if ((*p >> 24) != 0) continue;
            unsigned r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= s->w || ny >= s->h) continue;
                    std::uint32_t q = *at(nx, ny);
                    if ((q >> 24) == 0) continue;
                    r += (q >> 16) & 0xff;
                    g += (q >> 8) & 0xff;
                    b += q & 0xff;
                    ++n;
                }
            }
            if (n > 0) *p = ((r / n) << 16) | ((g / n) << 8) | (b / n);
        }
    }
    SDL_UnlockSurface(s);
}

SurfacePtr readyPixels(SDL_Surface* decoded, int width, int height) {
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    bleedEdgeColours(argb.get());
    if (width > 0 && height > 0 && (width != argb->w || height != argb->h)) {
        // Filtered once here instead of on every frame it is drawn.
        SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (sized && SDL_SoftStretchLinear(argb.get(), nullptr, sized.get(), nullptr) == 0)
            argb = std::move(sized);
    }
    return argb;
}

std::unique_ptr<PreparedPicture> SdlRenderer::preparePicture(const std::string& path, int width,
                                                             int height) const {
    // The image library keeps state of its own between calls; the picture decoder keeps
    // none, so pictures can be made ready on a worker thread while this one draws.
    std::optional<DecodedPicture> decoded;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        // The file's bytes go once decoded: a backdrop's are megabytes.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        decoded = decodePicture(bytes, {kMaxDecodedSide, kMaxDecodedSide});
    }
    if (!decoded) return nullptr;
    // Turned into the renderer's pixel order where they lie, and their edges bled there: a
    // picture made at another size then takes its decoded pixels and its sized ones, not a
    // converted copy besides (at 1080p a backdrop's 12 MB more, while a screen is built).
    std::uint8_t* rgba = decoded->rgba.data();
    const std::size_t pixels = std::size_t(decoded->width) * std::size_t(decoded->height);
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        const std::uint32_t argb = std::uint32_t(rgba[3]) << 24 | std::uint32_t(rgba[0]) << 16 |
                                   std::uint32_t(rgba[1]) << 8 | std::uint32_t(rgba[2]);
        std::memcpy(rgba, &argb, 4);
    }
    SurfacePtr wrapped(SDL_CreateRGBSurfaceWithFormatFrom(decoded->rgba.data(), decoded->width,
                                                          decoded->height, 32, decoded->width * 4,
                                                          SDL_PIXELFORMAT_ARGB8888));
    if (!wrapped) return nullptr;
    bleedEdgeColours(wrapped.get());
    const bool resize = width > 0 && height > 0 && (width != decoded->width || height != decoded->height);
    SurfacePtr made(SDL_CreateRGBSurfaceWithFormat(
        0, resize ? width : decoded->width, resize ? height : decoded->height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!made) return nullptr;
    if (resize) {
        // Filtered once here instead of on every frame it is drawn.
        if (SDL_SoftStretchLinear(wrapped.get(), nullptr, made.get(), nullptr) != 0) return nullptr;
    } else {
        for (int y = 0; y < made->h; ++y)
            std::memcpy(static_cast<std::uint8_t*>(made->pixels) + std::ptrdiff_t(y) * made->pitch,
                        decoded->rgba.data() + std::size_t(y) * std::size_t(decoded->width) * 4,
                        std::size_t(decoded->width) * 4);
    }
    auto prepared = std::make_unique<SdlPreparedPicture>();
    prepared->pixels = std::move(made);
    prepared->width = prepared->pixels->w;
    prepared->height = prepared->pixels->h;
    return prepared;
}

std::shared_ptr<Texture> SdlRenderer::createPrepared(std::unique_ptr<PreparedPicture> picture) {
    auto* own = dynamic_cast<SdlPreparedPicture*>(picture.get());
    if (!own || !own->pixels) return nullptr;
    return pictureOf(own->pixels.release());
}

}  // namespace pf
