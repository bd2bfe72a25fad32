#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Clip.h"

namespace pf {

/// A screen of still pictures with a few small moving parts among them (a menu whose
/// clouds drift). The children that keep still are drawn once into one opaque picture
/// of the screen's size; each frame that picture is copied without blending, and only
/// the rectangles around the moving children are drawn again, clipped, every child that
/// reaches into them in its own order. A software renderer then blends the moving parts
/// and what lies over them, instead of every picture of the screen.
///
/// A child counts as still once its drawing (placement, visibility, frame, text, art,
/// everything under it) has not changed for kSettleFrames frames; one that changes is
/// taken out of the still picture at once. Where the renderer cannot clip, the moving
/// parts cover most of the screen, or the screen is faded or turned, the children are
/// drawn as a plain container draws them.
///
/// The still picture is opaque: this is for the bottom screen of what is shown, which
/// covers whatever was drawn under it.
class CompositedClip : public Clip {
public:
    static constexpr int kSettleFrames = 10;
    /// False draws every child each frame, as a plain clip does (to compare against).
    bool composite = true;

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;

    /// Whether the last frame was drawn from the still picture, and how many children it
    /// held (for tests and measurements).
    bool drewFromStillPicture() const { return composited_; }
    std::size_t stillChildren() const;
    /// How many times the still picture was drawn.
    std::size_t stillPicturesMade() const { return made_; }

protected:
    void removedFromStage() override;

private:
    struct Kid {
        const DisplayObject* object = nullptr;
        std::size_t signature = 0;
        int stillFor = 0;
        bool inPicture = false;
        /// Screen pixels its drawing covers, when it went into the picture.
        Rect pixels;
    };

    /// Brings the bookkeeping up to this frame's children; true when the still picture
    /// has to be made again.
    bool track(const Matrix& m, int screenW, int screenH);
    bool makePicture(RenderContext& ctx, const Matrix& m, int screenW, int screenH);
    /// The screen rectangles of the moving children, grown to whole pixels, merged until
    /// none overlaps another.
    std::vector<PixelRect> movingAreas(const Matrix& m, int screenW, int screenH) const;

    std::vector<Kid> kids_;
    std::shared_ptr<Texture> picture_;
    Matrix pictureMatrix_;
    int pictureW_ = 0, pictureH_ = 0;
    bool composited_ = false;
    bool followsAll_ = true;
    std::size_t made_ = 0;
};

}  // namespace pf
