#pragma once

#include <memory>

#include "platform/backend/Renderer.h"
#include "platform/display/DisplayObject.h"

namespace pf {

/// A picture made from pixels the game holds (a texture decoded at run time, for example
/// from the network), one design unit per pixel, top-left at the origin. Several pictures
/// may share the same pixels. Without pixels it draws nothing and has no size.
class Picture : public DisplayObject {
public:
    explicit Picture(std::shared_ptr<Texture> pixels) : pixels(std::move(pixels)) { mouseEnabled = false; }

    std::shared_ptr<Texture> pixels;

    Rect contentBounds() const override;

protected:
    void renderSelf(RenderContext& ctx, const Matrix& m, double alpha) override;
};

}  // namespace pf
