#pragma once

#include <SDL.h>

#include <memory>

#include "platform/backend/Renderer.h"
#include "platform/backend/sdl/SoftwareBlit.h"
#include "platform/backend/sdl/SoftwareRuns.h"
#include "platform/backend/sdl/SoftwareSizedCopies.h"

namespace pf {

/// A surface over pixels it does not own (SDL_PREALLOC) whose userdata is set owns that
/// block instead (the renderer's targets): it goes with the surface.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const {
        void* block = s && (s->flags & SDL_PREALLOC) ? s->userdata : nullptr;
        SDL_FreeSurface(s);
        SDL_free(block);
    }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A texture of the renderer's, or on the software renderer pixels kept in memory (a
/// picture, or a target drawn into): those are drawn by the game's own blits, and become a
/// texture of the renderer's only if something needs one (a screen of a pixel format the
/// blits do not write).
class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* texture, std::weak_ptr<bool> rendererAlive);
    SdlTexture(SurfacePtr pixels, SDL_Renderer* renderer, std::weak_ptr<bool> rendererAlive);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    /// The renderer's texture, made from the pixels when first asked for.
    SDL_Texture* texture();
    /// Lets the renderer's copy go: the pixels are about to change.
    void dropTexture();
    /// The pixels kept in memory; nullptr for a texture of the renderer's own.
    SDL_Surface* pixels() const { return pixels_.get(); }
    bool opaque() const { return opaque_; }
    void setOpaque(bool opaque);
    /// Where the pixels kept are clear and solid, for a picture that stays as it is: found
    /// by findRuns, forgotten when it is drawn into.
    const TexelRuns* runs() const { return runs_ ? &*runs_ : nullptr; }
    void findRuns();
    /// Also lets the sized copies go: they were made from the pixels as they were; and a
    /// layer is a target again.
    void forgetRuns() {
        runs_.reset();
        sizedCopies_.clear();
        framed_ = {};
        layer_ = false;
    }
    /// A target drawn into from clear, kept as it is from now on: blending straight-alpha
    /// pictures into clear pixels leaves colours weighted by their alpha, and so the layer
    /// is drawn over the screen (blitLayer). Its runs are found.
    void makeLayer() {
        findRuns();
        layer_ = runs_.has_value();
    }
    bool layer() const { return layer_; }
    /// Parts of the picture made at the sizes they are drawn at (particles), for a picture
    /// that stays as it is.
    SizedCopies& sizedCopies() { return sizedCopies_; }
    /// The picture with a frame of its edge texels (framedCopyOf), made when first asked
    /// for, for a picture that stays as it is and is drawn turned or scaled; nullptr for a
    /// picture too large to keep a second copy of.
    const PixelRows* framed();
    static constexpr int kLargestFramed = 512;

private:
    SDL_Texture* texture_ = nullptr;
    SurfacePtr pixels_;
    SDL_Renderer* renderer_ = nullptr;
    std::weak_ptr<bool> rendererAlive_;
    bool opaque_ = false;
    std::optional<TexelRuns> runs_;
    SizedCopies sizedCopies_;
    FramedPicture framed_;
    bool layer_ = false;
};

/// The pixels of a surface the blits can read or draw on: 32 bits, alpha (or nothing) on
/// top. False for other formats and for surfaces that must be locked first.
bool rowsOf(SDL_Surface* s, PixelRows& rows);

}  // namespace pf
