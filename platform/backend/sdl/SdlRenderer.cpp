#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/SdlDrawingNotes.h"
#include "platform/backend/sdl/SdlPictures.h"
#include "platform/backend/sdl/SdlTexture.h"
#include "platform/backend/sdl/TextFaceBlend.h"
#include "platform/text/Utf8.h"

namespace pf {

namespace {

SDL_Texture* sdlTexture(Texture* t) { return t ? static_cast<SdlTexture*>(t)->texture() : nullptr; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : text_(SdlSystem::acquireText()),
      renderer_(renderer),
      surface_(surface),
      alive_(std::make_shared<bool>(true)) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    updateOutputSize();
}

SdlRenderer::~SdlRenderer() {
    if (TTF_WasInit()) {
        for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    }
    alive_.reset();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::updateOutputSize() {
    // With a target set, some drivers report the target's size instead of the screen's.
    if (target_) return;
    SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
}

int SdlRenderer::outputWidth() const { return outputWidth_; }
int SdlRenderer::outputHeight() const { return outputHeight_; }

bool SdlRenderer::writePngWhole(SDL_Surface* shot, const std::string& path) {
    // The image library reports a full disk only now and then (buffered writes fail at
    // the close it does not check): write beside the target, read it back whole, and only
    // then put it in place, so a failure leaves no cut-short picture behind.
    const std::string temp = path + ".part";
    bool ok = IMG_SavePNG(shot, temp.c_str()) == 0;
    if (ok) {
        SurfacePtr back(IMG_Load(temp.c_str()));
        ok = back && back->w == shot->w && back->h == shot->h;
    }
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temp.c_str());
    return ok;
}

std::shared_ptr<Texture> SdlRenderer::wrap(SDL_Texture* texture) {
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return std::make_shared<SdlTexture>(texture, alive_);
}

std::shared_ptr<Texture> SdlRenderer::pictureOf(SDL_Surface* surface, bool withRuns) {
    SurfacePtr owned(surface);
    if (!owned) return nullptr;
    if (!software_) return wrap(SDL_CreateTextureFromSurface(renderer_, owned.get()));
    if (owned->format->format != SDL_PIXELFORMAT_ARGB8888) {
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!owned) return nullptr;
    }
    auto picture = std::make_shared<SdlTexture>(std::move(owned), renderer_, alive_);
    // Pictures stay as they are made: their clear and solid runs are found once.
    if (withRuns) picture->findRuns();
    return picture;
}

std::shared_ptr<Texture> SdlRenderer::uploadPicture(SDL_Surface* decoded, int width, int height) {
    return pictureOf(readyPixels(decoded, width, height).release());
}

std::shared_ptr<Texture> SdlRenderer::loadImage(const std::string& path) { return loadImageAt(path, 0, 0); }

std::shared_ptr<Texture> SdlRenderer::loadImageAt(const std::string& path, int width, int height) {
    // The same steps as a picture made ready ahead, so both are drawn alike.
    return createPrepared(preparePicture(path, width, height));
}

std::shared_ptr<Texture> SdlRenderer::loadImageFromMemory(const std::string& bytes) {
    const auto decoded = decodePicture(bytes, {kMaxDecodedSide, kMaxDecodedSide});
    return decoded ? createPicture(*decoded) : nullptr;
}

std::shared_ptr<Texture> SdlRenderer::createPicture(const DecodedPicture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != decodedBytes(static_cast<std::uint32_t>(picture.width),
                                            static_cast<std::uint32_t>(picture.height))) {
        return nullptr;
    }
    // Only read through the surface: the pixels are copied on upload.
    SurfacePtr wrapped(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgba.data()),
                                                          picture.width, picture.height, 32,
                                                          picture.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!wrapped) return nullptr;
    return uploadPicture(wrapped.get());
}

void SdlRenderer::setTextLetters(const std::string& letters) {
    std::vector<std::uint32_t> wanted = codepointsOf(letters);
    if (wanted == letters_) return;
    letters_ = std::move(wanted);
    // Fonts are chosen again for the new letters; texts made before keep their pictures.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    fonts_.clear();
    fontPaths_.clear();
}

bool SdlRenderer::fontHasLetters(const std::string& path) const {
    if (letters_.empty()) return true;
    TTF_Font* f = TTF_OpenFont(path.c_str(), 16);
    if (!f) return false;
    bool all = true;
    for (std::uint32_t c : letters_)
        if (c > ' ' && !TTF_GlyphIsProvided32(f, c)) {
            all = false;
            break;
        }
    TTF_CloseFont(f);
    return all;
}

TTF_Font* SdlRenderer::font(const std::string& key, int pixelSize, int outlinePx) {
    if (!text_) return nullptr;
    auto cacheKey = std::make_tuple(key, pixelSize, outlinePx);
    if (auto it = fonts_.find(cacheKey); it != fonts_.end()) return it->second;
    auto pathIt = fontPaths_.find(key);
    if (pathIt == fontPaths_.end())
        pathIt = fontPaths_
                     .emplace(key, FontFinder::find(
                                       key, [this](const std::string& path) { return fontHasLetters(path); }))
                     .first;
    TTF_Font* f = pathIt->second.empty() ? nullptr : TTF_OpenFont(pathIt->second.c_str(), pixelSize);
    if (f && outlinePx > 0) TTF_SetFontOutline(f, outlinePx);
    // A failure is remembered too, so a missing font costs one look only.
    fonts_[cacheKey] = f;
    return f;
}

std::shared_ptr<Texture> SdlRenderer::renderText(const TextStyle& style, const std::string& text,
                                                 double pixelSize) {
    if (text.empty()) return nullptr;
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    TTF_Font* glyphs = font(style.font, px, 0);
    if (!glyphs) return nullptr;
    SDL_Color fg{style.color.r, style.color.g, style.color.b, style.color.a};
    SurfacePtr face(TTF_RenderUTF8_Blended(glyphs, text.c_str(), fg));
    if (!face) return nullptr;
    if (style.outline.a == 0) return pictureOf(face.release(), false);

    int outlinePx = std::max(1, static_cast<int>(std::lround(px * 0.1)));
    TTF_Font* stroke = font(style.font, px, outlinePx);
    if (!stroke) return pictureOf(face.release(), false);
    SDL_Color oc{style.outline.r, style.outline.g, style.outline.b, style.outline.a};
    SurfacePtr outline(TTF_RenderUTF8_Blended(stroke, text.c_str(), oc));
    if (!outline) return pictureOf(face.release(), false);
    // The stroked glyphs are outlinePx larger on every side.
    if (!blendTextFace(*face, *outline, outlinePx, outlinePx)) {
        SDL_Rect at{outlinePx, outlinePx, face->w, face->h};
        SDL_SetSurfaceBlendMode(face.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(face.get(), nullptr, outline.get(), &at);
    }
    return pictureOf(outline.release(), false);
}

std::shared_ptr<Texture> SdlRenderer::createTarget(int width, int height) {
    if (software_) {
        // Starts transparent, as the renderer's own targets do: zeroed by the allocator, not
        // written over, so a large target's pages are only made as they are first drawn on
        // (SDL would clear a screen-sized one at once: ~20 ms at 2560x1440). The pixels
        // start 32 bytes into a page, as SDL's own large surfaces (the screen's) do: copies
        // between pictures that start alike keep their pace.
        const int w = std::max(1, width), h = std::max(1, height);
        void* block = SDL_calloc(1, std::size_t(w) * std::size_t(h) * 4 + 4096 + 32);
        if (!block) return nullptr;
        auto* start = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(block) + 4095) &
                                                      ~std::uintptr_t(4095)) +
                      32;
        SurfacePtr pixels(
            SDL_CreateRGBSurfaceWithFormatFrom(start, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888));
        if (!pixels) {
            SDL_free(block);
            return nullptr;
        }
        pixels->userdata = block;
        return std::make_shared<SdlTexture>(std::move(pixels), renderer_, alive_);
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       std::max(1, width), std::max(1, height));
    if (!t) return nullptr;
    auto wrapped = wrap(t);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, t);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderTarget(renderer_, previous);
    return wrapped;
}

void SdlRenderer::setTarget(Texture* target) {
    const bool fromScreen = !target_ && !pixelTarget_;
    // As SDL does with its own: a target starts unclipped, the screen gets its clip back.
    auto swapClip = [&] {
        if (target) {
            if (fromScreen) screenClip_ = clip_;
            clip_.reset();
        } else if (!fromScreen) {
            clip_ = screenClip_;
        }
    };
    auto* own = static_cast<SdlTexture*>(target);
    if (own && own->pixels()) {
        if (target_ && SDL_SetRenderTarget(renderer_, nullptr) != 0) return;
        target_ = nullptr;
        pixelTarget_ = own;
        own->dropTexture();
        own->forgetRuns();
        targetWidth_ = own->width;
        targetHeight_ = own->height;
        swapClip();
        return;
    }
    SDL_Texture* t = sdlTexture(target);
    if (SDL_SetRenderTarget(renderer_, t) != 0) return;
    pixelTarget_ = nullptr;
    target_ = t;
    targetWidth_ = target ? target->width : 0;
    targetHeight_ = target ? target->height : 0;
    swapClip();
    updateOutputSize();
}

void SdlRenderer::setOpaque(Texture* texture, bool opaque) {
    if (texture) static_cast<SdlTexture*>(texture)->setOpaque(opaque);
}

void SdlRenderer::setLayer(Texture* target) {
    auto* own = static_cast<SdlTexture*>(target);
    if (!software_ || !own || !own->pixels() || own == pixelTarget_) return;
    own->makeLayer();
}

bool SdlRenderer::setClip(const PixelRect* area) {
    clip_.reset();
    if (pixelTarget_) {
        // Only our own code draws there; SDL's clip stays the screen's.
        if (area) clip_ = *area;
        return true;
    }
    if (!area) return SDL_RenderSetClipRect(renderer_, nullptr) == 0;
    const SDL_Rect r{area->x, area->y, area->width, area->height};
    if (SDL_RenderSetClipRect(renderer_, &r) != 0) return false;
    clip_ = *area;
    return true;
}

PixelRect SdlRenderer::drawArea() const {
    const bool targeted = target_ || pixelTarget_;
    const int w = targeted ? targetWidth_ : outputWidth_, h = targeted ? targetHeight_ : outputHeight_;
    if (!clip_) return {0, 0, w, h};
    const int x0 = std::clamp(clip_->x, 0, w), y0 = std::clamp(clip_->y, 0, h);
    return {x0, y0, std::clamp(clip_->x + clip_->width, x0, w) - x0,
            std::clamp(clip_->y + clip_->height, y0, h) - y0};
}

void SdlRenderer::clear(Color c) {
    const SDL_Rect area = clip_ ? SDL_Rect{clip_->x, clip_->y, clip_->width, clip_->height} : SDL_Rect{};
    if (pixelTarget_) {
        SDL_Surface* s = pixelTarget_->pixels();
        const Uint32 pixel = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        if (notes_ && notes_->target() == pixelTarget_) {
            notes_->clear(clip_, pixel);
            return;
        }
        SDL_FillRect(s, clip_ ? &area : nullptr, pixel);
        return;
    }
    if (!target_ && !clip_) {
        // Done when the screen is first drawn on, or not at all when that covers it.
        pendingClear_ = c;
        return;
    }
    if (!target_) flushClear();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    if (!clip_) {
        SDL_RenderClear(renderer_);
        return;
    }
    // SDL clears past the clip: the clip's area is filled, its alpha written as it is.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::coveringScreen() { pendingClear_.reset(); }

bool SdlRenderer::takesNotes() const {
    // Only the game's own drawing can be done elsewhere, onto pixels it can write.
    PixelRows rows;
    return software_ && pixelTarget_ && rowsOf(pixelTarget_->pixels(), rows);
}

void SdlRenderer::beginNotes() {
    notes_.reset();
    if (takesNotes()) notes_ = std::make_unique<SdlDrawingNotes>(pixelTarget_);
}

std::unique_ptr<DrawingNotes> SdlRenderer::endNotes() { return std::move(notes_); }

void SdlRenderer::flushClear() {
    if (!pendingClear_) return;
    const Color c = *pendingClear_;
    pendingClear_.reset();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::present() {
    if (!target_) flushClear();
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::savePng(const std::string& path) {
    SDL_Texture* previous = target_;
    if (previous) SDL_SetRenderTarget(renderer_, nullptr);
    flushClear();
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    if (previous) SDL_SetRenderTarget(renderer_, previous);
    return ok && writePngWhole(shot.get(), path);
}

}  // namespace pf
