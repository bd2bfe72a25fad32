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
#include "platform/backend/sdl/SizedPictureRows.h"

namespace pf {

void bleedEdgeRow(const std::uint32_t* above, std::uint32_t* row, const std::uint32_t* below, int width) {
    const std::uint32_t* lines[3] = {above, row, below};
    for (int x = 0; x < width; ++x) {
        if ((row[x] >> 24) != 0) continue;
        unsigned r = 0, g = 0, b = 0, n = 0;
        for (const std::uint32_t* line : lines) {
            if (!line) continue;
            for (int nx = x - 1; nx <= x + 1; ++nx) {
                if (nx < 0 || nx >= width) continue;
                const std::uint32_t q = line[nx];
                if ((q >> 24) == 0) continue;
                r += (q >> 16) & 0xff;
                g += (q >> 8) & 0xff;
                b += q & 0xff;
                ++n;
            }
        }
        if (n > 0) row[x] = ((r / n) << 16) | ((g / n) << 8) | (b / n);
    }
}

void bleedEdgeColours(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return;
    auto* base = static_cast<std::uint8_t*>(s->pixels);
    auto line = [&](int y) {
        return y < 0 || y >= s->h ? nullptr
                                  : reinterpret_cast<std::uint32_t*>(base + std::ptrdiff_t(y) * s->pitch);
    };
    for (int y = 0; y < s->h; ++y) bleedEdgeRow(line(y - 1), line(y), line(y + 1), s->w);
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
    SizedPictureRows rows(width, height);
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Made row by row as decoded: a backdrop resampled never has its decoded pixels
        // alive beside its sized ones (at 1080p 12 MB more, while a screen is built).
        if (!decodePictureRows(bytes, {kMaxDecodedSide, kMaxDecodedSide}, rows)) return nullptr;
    }
    auto prepared = std::make_unique<SdlPreparedPicture>();
    prepared->pixels = rows.take();
    if (!prepared->pixels) return nullptr;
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
