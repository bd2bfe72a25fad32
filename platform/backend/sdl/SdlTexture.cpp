/*
 * Keeps a picture as a renderer's texture or as pixels in memory. From pixels, texture() makes the
 * renderer's copy on demand, and after dropTexture() the next call builds it afresh. The runs and
 * the framed copy also come from the pixels, and framed() gives nothing until findRuns() has
 * succeeded.
 */
#include "platform/backend/sdl/SdlTexture.h"

namespace pf {

SdlTexture::SdlTexture(SDL_Texture* texture, std::weak_ptr<bool> rendererAlive)
    : texture_(texture), rendererAlive_(std::move(rendererAlive)) {
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
}

SdlTexture::SdlTexture(SurfacePtr pixels, SDL_Renderer* renderer, std::weak_ptr<bool> rendererAlive)
    : pixels_(std::move(pixels)), renderer_(renderer), rendererAlive_(std::move(rendererAlive)) {
    width = pixels_->w;
    height = pixels_->h;
}

SdlTexture::~SdlTexture() {
    // SDL destroys a renderer's textures along with it, so once the flag has expired the pointer
    // must not be used.
    if (texture_ && !rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

SDL_Texture* SdlTexture::texture() {
    if (!texture_ && pixels_ && !rendererAlive_.expired()) {
        texture_ = SDL_CreateTextureFromSurface(renderer_, pixels_.get());
        if (texture_) {
            SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
            // A choice made before the texture existed was only remembered, so it is applied here.
            setOpaque(opaque_);
        }
    }
    return texture_;
}

void SdlTexture::dropTexture() {
    // Without pixels the texture could not be made again, so it stays.
    if (!pixels_ || !texture_) return;
    if (!rendererAlive_.expired()) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

void SdlTexture::setOpaque(bool opaque) {
    opaque_ = opaque;
    if (texture_) SDL_SetTextureBlendMode(texture_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlTexture::findRuns() {
    PixelRows rows;
    if (rowsOf(pixels_.get(), rows)) runs_ = texelRunsOf(rows);
}

const PixelRows* SdlTexture::framed() {
    if (!framed_.rows.pixels && runs_) {
        PixelRows rows;
        if (rowsOf(pixels_.get(), rows) && rows.width <= kLargestFramed && rows.height <= kLargestFramed)
            framed_ = framedCopyOf(rows);
    }
    return framed_.rows.pixels ? &framed_.rows : nullptr;
}

bool rowsOf(SDL_Surface* s, PixelRows& rows) {
    // Both formats keep colour in the same bits; only the top byte differs, alpha or unused.
    if (!s || SDL_MUSTLOCK(s) ||
        (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    rows = {static_cast<std::uint32_t*>(s->pixels), s->w, s->h, s->pitch};
    return rows.pixels != nullptr;
}

}  // namespace pf
