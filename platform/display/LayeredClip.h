#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Clip.h"

namespace pf {

/// A screen of mostly still pictures over a moving scene (the race's plaques, texts and
/// buttons over the course). The children that keep still are drawn once into a layer, a
/// see-through picture of the part of the screen they cover; each frame the layer is drawn
/// (its clear texels cost nothing, its solid ones are copied) and the changing children
/// over it as they are. A still child that would come over a changing one drawn before it
/// is drawn as it is too, so that every child still covers what it covered. The changing
/// children below all the still ones are drawn before the layer, and cover none of it.
///
/// A child counts as still once its drawing (placement, visibility, frame, text, art,
/// everything under it) has not changed for kSettleFrames frames; the layer is made again
/// when one changes. Where the renderer keeps no layers (Renderer::keepsLayers), or the
/// screen is faded or turned, the children are drawn as a plain clip draws them.
class LayeredClip : public Clip {
public:
    static constexpr int kSettleFrames = 10;
    /// False draws every child each frame, as a plain clip does (to compare against).
    bool layered = true;

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;

    /// Whether the last frame was drawn over the layer, how many children the layer holds
    /// and how many times it was made (for tests and measurements).
    bool drewLayer() const { return drewLayer_; }
    std::size_t layerChildren() const;
    std::size_t layersMade() const { return made_; }

protected:
    void removedFromStage() override;

private:
    struct Kid {
        const DisplayObject* object = nullptr;
        std::size_t signature = 0;
        int stillFor = 0;
        bool inLayer = false;
        /// Screen pixels its drawing may reach, this frame.
        PixelRect pixels;
        /// Changing, and below every child in the layer: drawn before it.
        bool below = false;
    };

    /// Brings the bookkeeping up to this frame's children and chooses the layer's; true
    /// when the layer has to be made again.
    bool track(const Matrix& m, int screenW, int screenH);
    bool makeLayer(RenderContext& ctx, const Matrix& m);

    std::vector<Kid> kids_;
    /// The layer (none while no child is in it), and whether it is the one the children
    /// chosen last stand for.
    std::shared_ptr<Texture> layer_;
    bool current_ = false;
    PixelRect layerArea_;
    Matrix layerMatrix_;
    int screenW_ = 0, screenH_ = 0;
    bool drewLayer_ = false;
    std::size_t made_ = 0;
};

}  // namespace pf
