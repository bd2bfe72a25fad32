#pragma once

#include <string>

#include "platform/display/DisplayObject.h"

namespace pf {

/// A picture from the art library, drawn with its top-left corner at (offsetX, offsetY)
/// and a size in design units (the SVG's own size unless stretched).
class Bitmap : public DisplayObject {
public:
    Bitmap(std::string art, double width, double height, double offsetX = 0, double offsetY = 0)
        : art(std::move(art)), artWidth(width), artHeight(height), offsetX(offsetX), offsetY(offsetY) {
        mouseEnabled = false;
    }
    std::string art;
    double artWidth;
    double artHeight;
    double offsetX;
    double offsetY;
    /// A picture with no see-through pixel (a screen's backdrop): drawn at full alpha it is
    /// copied without blending, which a software renderer does several times faster.
    bool opaque = false;
    /// Drawn upright at a scale other than its own size's (a pop-in's frames), it is drawn
    /// from a picture made at that size (RenderContext::sizedArt): copied, not scaled, and
    /// as sharp as at its own size.
    bool madeAtDrawnSize = false;
    /// The art its own scale draws it from, its parents unscaled: the picture made at that
    /// size where madeAtDrawnSize, else art.
    std::string drawnArt() const { return drawnArtAt(1); }
    /// The same where its parents together are at `parentScale`.
    std::string drawnArtAt(double parentScale) const;

    Rect contentBounds() const override { return {offsetX, offsetY, artWidth, artHeight}; }
    void collectArt(std::vector<std::string>& out, bool all) const override {
        if (visible || all) out.push_back(drawnArt());
    }
    void makeReady(RenderContext& ctx) override;

protected:
    void renderSelf(RenderContext& ctx, const Matrix& m, double alpha) override;
};

}  // namespace pf
