#pragma once

#include <memory>
#include <string>

#include "platform/backend/Renderer.h"
#include "platform/display/DisplayObject.h"

namespace pf {

/// A box of one line of text whose content the code replaces. The box is
/// (0, 0, boxWidth, boxHeight); the text is aligned in it and centred vertically.
class TextField : public DisplayObject {
public:
    TextField(double boxWidth, double boxHeight, TextStyle style)
        : boxWidth(boxWidth), boxHeight(boxHeight), style(std::move(style)) {
        mouseEnabled = false;
    }
    std::string text;
    double boxWidth;
    double boxHeight;
    TextStyle style;

    Rect contentBounds() const override { return {0, 0, boxWidth, boxHeight}; }

protected:
    void renderSelf(RenderContext& ctx, const Matrix& m, double alpha) override;

private:
    std::shared_ptr<Texture> cache_;
    std::string cachedText_;
    double cachedPixelSize_ = 0;
    TextStyle cachedStyle_;
};

}  // namespace pf
