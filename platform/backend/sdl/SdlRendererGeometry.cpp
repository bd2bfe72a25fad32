#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/backend/sdl/SdlDrawingNotes.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTexture.h"
#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareTriangles.h"

// What SdlRenderer draws: geometry, through the game's own blits where it can.
namespace pf {

namespace {

// The vertex array goes to SDL as it is, strided, without a copy.
static_assert(sizeof(Color) == sizeof(SDL_Color));
static_assert(offsetof(Color, r) == offsetof(SDL_Color, r) && offsetof(Color, a) == offsetof(SDL_Color, a));

SDL_Texture* sdlTexture(Texture* t) { return t ? static_cast<SdlTexture*>(t)->texture() : nullptr; }

/// A picture's copies at the sizes it is drawn at, where it stays as it is (it has its runs:
/// not a target drawn into).
SizedCopies* stillCopies(SdlTexture* texture) { return texture->runs() ? &texture->sizedCopies() : nullptr; }

}  // namespace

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
    const int areaW = targeted ? targetWidth_ : outputWidth_,
              areaH = targeted ? targetHeight_ : outputHeight_;
    if (right <= 0 || bottom <= 0 || left >= float(areaW) || top >= float(areaH)) return;
    if (!targeted) flushClear();
    if (notes_ && pixelTarget_ == notes_->target()) {
        // Pictures the game's own drawing cannot read would not be drawn onto the target now either.
        auto* own = static_cast<SdlTexture*>(texture);
        if (!own || own->pixels()) notes_->draw(own, vertices, indices, clip_);
        return;
    }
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

bool SdlRenderer::drawOwn(SdlTexture* texture, const std::vector<Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (texture && !texture->pixels()) return false;
    PixelRows onto;
    if (pixelTarget_) {
        if (!rowsOf(pixelTarget_->pixels(), onto)) return false;
    } else {
        // What the renderer still holds back goes first, so our pixels land on top of it.
        SDL_RenderFlush(renderer_);
        SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
        if (!rowsOf(surface_ ? surface_ : window ? SDL_GetWindowSurface(window) : nullptr, onto))
            return false;
    }
    return drawOnto(onto, clip_ ? &*clip_ : nullptr, texture, vertices, indices, true);
}

bool drawOnto(const PixelRows& onto, const PixelRect* clip, SdlTexture* texture,
              const std::vector<Vertex>& vertices, const std::vector<int>& indices, bool keepCopies) {
    PixelRows from;
    if (texture && !rowsOf(texture->pixels(), from)) return false;
    SizedCopies* copies = texture && keepCopies ? stillCopies(texture) : nullptr;
    // A still picture turned or scaled is sampled from its framed copy (made on the drawing
    // thread only, as the sized copies are).
    auto framedFor = [&](const TexturedRect& r) -> const PixelRows* {
        if (!copies || texture->opaque()) return nullptr;
        const bool ownSize = std::abs(r.ey) < 1e-3 * r.ex && std::abs(r.fx) < 1e-3 * r.fy &&
                             std::abs(r.ex - from.width) < 1 && std::abs(r.fy - from.height) < 1;
        return ownSize ? nullptr : texture->framed();
    };
    if (!clip) {
        if (texture) {
            if (auto rect = texturedRectOf(vertices, indices)) {
                if (!texture->layer() || !blitLayer(from, *rect, onto, *texture->runs()))
                    blitRect(from, *rect, onto, texture->opaque(), texture->runs(), false, framedFor(*rect));
                return true;
            }
            // A batch of quads (particles): each rectangle blitted, in the order given.
            if (drawQuads(from, vertices, indices, onto, texture->opaque(), 0, 0, texture->runs(), copies))
                return true;
        }
        fillTriangles(onto, vertices, indices, texture ? &from : nullptr);
        return true;
    }
    const int x0 = std::clamp(clip->x, 0, onto.width), y0 = std::clamp(clip->y, 0, onto.height);
    const int x1 = std::clamp(clip->x + clip->width, x0, onto.width);
    const int y1 = std::clamp(clip->y + clip->height, y0, onto.height);
    if (x1 == x0 || y1 == y0) return true;
    if (texture) {
        // Pictures are blitted onto the clip's part of the picture drawn on, moved by whole
        // pixels onto it: sampled exactly as on the whole picture.
        PixelRows part = onto;
        part.pixels = onto.row(y0) + x0;
        part.width = x1 - x0;
        part.height = y1 - y0;
        if (auto rect = texturedRectOf(vertices, indices)) {
            rect->ax -= x0;
            rect->ay -= y0;
            if (!texture->layer() || !blitLayer(from, *rect, part, *texture->runs()))
                blitRect(from, *rect, part, texture->opaque(), texture->runs(), false, framedFor(*rect));
            return true;
        }
        if (drawQuads(from, vertices, indices, part, texture->opaque(), x0, y0, texture->runs(), copies))
            return true;
    }
    const PixelRect within{x0, y0, x1 - x0, y1 - y0};
    fillTriangles(onto, vertices, indices, texture ? &from : nullptr, &within);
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
    if (!mirrored && std::abs(degrees) < 1e-3 && wholePicture && std::abs(w - src.w) < 1 &&
        std::abs(h - src.h) < 1) {
        // Drawn at its own size give or take a pixel: copied pixel for pixel, which the
        // software renderer does without scaling it into a scratch picture first.
        const SDL_Rect at{static_cast<int>(std::lround(cx - src.w / 2.0)),
                          static_cast<int>(std::lround(cy - src.h / 2.0)), src.w, src.h};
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

}  // namespace pf
