#include "platform/backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "platform/backend/ImageHeader.h"
#include "platform/backend/PictureDecoding.h"
#include "platform/backend/sdl/FontFinder.h"
#include "platform/backend/sdl/SdlTexture.h"
#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareTriangles.h"

namespace pf {

namespace {

// The vertex array goes to SDL as it is, strided, without a copy.
static_assert(sizeof(Color) == sizeof(SDL_Color));
static_assert(offsetof(Color, r) == offsetof(SDL_Color, r) && offsetof(Color, a) == offsetof(SDL_Color, a));

SDL_Texture* sdlTexture(Texture* t) { return t ? static_cast<SdlTexture*>(t)->texture() : nullptr; }

/// Gives fully transparent pixels the average colour of their visible neighbours. Linear
/// filtering mixes a visible edge pixel with its transparent neighbour; exported art
/// leaves those black, which would draw a dark fringe around every scaled picture.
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
    SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return nullptr;
    bleedEdgeColours(argb.get());
    if (width > 0 && height > 0 && (width != argb->w || height != argb->h)) {
        // Filtered once here instead of on every frame it is drawn.
        SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (sized && SDL_SoftStretchLinear(argb.get(), nullptr, sized.get(), nullptr) == 0) argb = std::move(sized);
    }
    return pictureOf(argb.release());
}

std::shared_ptr<Texture> SdlRenderer::loadImage(const std::string& path) { return loadImageAt(path, 0, 0); }

std::shared_ptr<Texture> SdlRenderer::loadImageAt(const std::string& path, int width, int height) {
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    return uploadPicture(loaded.get(), width, height);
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

TTF_Font* SdlRenderer::font(const std::string& key, int pixelSize, int outlinePx) {
    if (!text_) return nullptr;
    auto cacheKey = std::make_tuple(key, pixelSize, outlinePx);
    if (auto it = fonts_.find(cacheKey); it != fonts_.end()) return it->second;
    auto pathIt = fontPaths_.find(key);
    if (pathIt == fontPaths_.end()) pathIt = fontPaths_.emplace(key, FontFinder::find(key)).first;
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
    SDL_Rect at{outlinePx, outlinePx, face->w, face->h};
    SDL_SetSurfaceBlendMode(face.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(face.get(), nullptr, outline.get(), &at);
    return pictureOf(outline.release(), false);
}

std::shared_ptr<Texture> SdlRenderer::createTarget(int width, int height) {
    if (software_) {
        // Starts transparent, as the renderer's own targets do.
        SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                         SDL_PIXELFORMAT_ARGB8888));
        if (!pixels) return nullptr;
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
    auto* own = static_cast<SdlTexture*>(target);
    if (own && own->pixels()) {
        if (target_ && SDL_SetRenderTarget(renderer_, nullptr) != 0) return;
        target_ = nullptr;
        pixelTarget_ = own;
        own->dropTexture();
        own->forgetRuns();
        targetWidth_ = own->width;
        targetHeight_ = own->height;
        return;
    }
    pixelTarget_ = nullptr;
    SDL_Texture* t = sdlTexture(target);
    if (SDL_SetRenderTarget(renderer_, t) != 0) return;
    target_ = t;
    targetWidth_ = target ? target->width : 0;
    targetHeight_ = target ? target->height : 0;
    updateOutputSize();
}

void SdlRenderer::setOpaque(Texture* texture, bool opaque) {
    if (texture) static_cast<SdlTexture*>(texture)->setOpaque(opaque);
}

bool SdlRenderer::setClip(const PixelRect* area) {
    clip_.reset();
    if (!area) return SDL_RenderSetClipRect(renderer_, nullptr) == 0;
    const SDL_Rect r{area->x, area->y, area->width, area->height};
    if (SDL_RenderSetClipRect(renderer_, &r) != 0) return false;
    clip_ = *area;
    return true;
}

void SdlRenderer::clear(Color c) {
    if (pixelTarget_) {
        SDL_Surface* s = pixelTarget_->pixels();
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::drawGeometry(Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) {
    if (vertices.empty()) return;
    // Whatever lies wholly outside the picture drawn on costs nothing; a software
    // renderer would still scale or rotate it first.
    float left = vertices.front().x, right = left, top = vertices.front().y, bottom = top;
    for (const Vertex& v : vertices) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    }
    const bool targeted = target_ || pixelTarget_;
    const int areaW = targeted ? targetWidth_ : outputWidth_, areaH = targeted ? targetHeight_ : outputHeight_;
    if (right <= 0 || bottom <= 0 || left >= float(areaW) || top >= float(areaH)) return;
    if (software_ && drawOwn(static_cast<SdlTexture*>(texture), vertices, indices)) return;
    // The renderer cannot reach a target of pixels in memory.
    if (pixelTarget_) return;
    if (software_ && texture) {
        if (const auto rect = texturedRectOf(vertices, indices)) {
            copyFilteredRectangle(texture, *rect);
            return;
        }
    }
    // Opaque plain colours need no blending: the software renderer blends a triangle by
    // filling a scratch picture of its bounds and blitting that, opaque ones it fills in place.
    const bool opaque = !texture && std::all_of(vertices.begin(), vertices.end(),
                                                [](const Vertex& v) { return v.color.a == 255; });
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Vertex& v0 = vertices.front();
    SDL_RenderGeometryRaw(
        renderer_, sdlTexture(texture), &v0.x, sizeof(Vertex), reinterpret_cast<const SDL_Color*>(&v0.color),
        sizeof(Vertex), &v0.u, sizeof(Vertex), static_cast<int>(vertices.size()),
        indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()), sizeof(int));
    if (opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::drawOwn(SdlTexture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    PixelRows from, onto;
    if (texture && !rowsOf(texture->pixels(), from)) return false;
    if (pixelTarget_) {
        if (!rowsOf(pixelTarget_->pixels(), onto)) return false;
    } else {
        // What the renderer still holds back goes first, so our pixels land on top of it.
        SDL_RenderFlush(renderer_);
        SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
        if (!rowsOf(surface_ ? surface_ : window ? SDL_GetWindowSurface(window) : nullptr, onto)) return false;
    }
    // Within a clip, the clip's part of the picture drawn on is drawn on, everything moved
    // by whole pixels onto it: sampled and filled exactly as on the whole picture.
    int dx = 0, dy = 0;
    if (clip_ && !pixelTarget_) {
        const int x0 = std::clamp(clip_->x, 0, onto.width), y0 = std::clamp(clip_->y, 0, onto.height);
        const int x1 = std::clamp(clip_->x + clip_->width, x0, onto.width);
        const int y1 = std::clamp(clip_->y + clip_->height, y0, onto.height);
        if (x1 == x0 || y1 == y0) return true;
        onto.pixels = onto.row(y0) + x0;
        onto.width = x1 - x0;
        onto.height = y1 - y0;
        dx = x0, dy = y0;
    }
    if (texture) {
        if (auto rect = texturedRectOf(vertices, indices)) {
            rect->ax -= dx;
            rect->ay -= dy;
            blitRect(from, *rect, onto, texture->opaque(), texture->runs());
            return true;
        }
        // A batch of quads (particles): each rectangle blitted, in the order given.
        if (drawQuads(from, vertices, indices, onto, texture->opaque(), dx, dy, texture->runs())) return true;
    }
    if (dx == 0 && dy == 0) {
        fillTriangles(onto, vertices, indices, texture ? &from : nullptr);
        return true;
    }
    std::vector<Vertex> moved = vertices;
    for (Vertex& v : moved) v.x -= float(dx), v.y -= float(dy);
    fillTriangles(onto, moved, indices, texture ? &from : nullptr);
    return true;
}

void SdlRenderer::copyFilteredRectangle(Texture* texture, const TexturedRect& r) {
    const float u0 = r.u0, u1 = r.u1, v0 = r.v0, v1 = r.v1;
    const Color c = r.color;
    const double ex = r.ex, ey = r.ey, fx = r.fx, fy = r.fy;
    const double w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    SDL_Texture* t = sdlTexture(texture);
    if (!t) return;
    SDL_Rect src{static_cast<int>(std::lround(u0 * texture->width)),
                 static_cast<int>(std::lround(v0 * texture->height)),
                 static_cast<int>(std::lround((u1 - u0) * texture->width)),
                 static_cast<int>(std::lround((v1 - v0) * texture->height))};
    double cx = r.ax + (ex + fx) / 2, cy = r.ay + (ey + fy) / 2;
    SDL_FRect dst{static_cast<float>(cx - w / 2), static_cast<float>(cy - h / 2), static_cast<float>(w),
                  static_cast<float>(h)};
    double degrees = std::atan2(ey, ex) * 180.0 / std::numbers::pi;
    // The texture's down axis turned against its right axis: a mirrored picture.
    bool mirrored = ex * fy - ey * fx < 0;
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    const bool wholePicture = src.x == 0 && src.y == 0 && src.w == texture->width && src.h == texture->height;
    if (!mirrored && std::abs(degrees) < 1e-3 && wholePicture && std::abs(w - src.w) < 1 && std::abs(h - src.h) < 1) {
        // Drawn at its own size give or take a pixel: copied pixel for pixel, which the
        // software renderer does without scaling it into a scratch picture first.
        const SDL_Rect at{static_cast<int>(std::lround(cx - src.w / 2.0)), static_cast<int>(std::lround(cy - src.h / 2.0)),
                          src.w, src.h};
        SDL_RenderCopy(renderer_, t, nullptr, &at);
    } else if (!mirrored && std::abs(degrees) < 1e-3) {
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, t, &src, &dst, degrees, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

bool SdlRenderer::savePng(const std::string& path) {
    SDL_Texture* previous = target_;
    if (previous) SDL_SetRenderTarget(renderer_, nullptr);
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth_, outputHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                           shot->pitch) == 0;
    if (previous) SDL_SetRenderTarget(renderer_, previous);
    return ok && writePngWhole(shot.get(), path);
}

}  // namespace pf
