#include "platform/display/TextField.h"

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

bool sameLook(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.color == b.color && a.outline == b.outline;
}

}  // namespace

void TextField::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    if (text.empty()) return;
    const double scale = ctx.screenScale();
    if (scale <= 0) return;
    // Rasterised at the screen's pixel size so text stays sharp at every scale.
    const double pixelSize = style.size * scale;
    if (!cache_ || text != cachedText_ || pixelSize != cachedPixelSize_ || !sameLook(style, cachedStyle_)) {
        cache_ = ctx.renderer().renderText(style, text, pixelSize);
        cachedText_ = text;
        cachedPixelSize_ = pixelSize;
        cachedStyle_ = style;
    }
    if (!cache_) return;
    const double w = cache_->width / scale;
    const double h = cache_->height / scale;
    double left = 0;
    if (style.align == TextAlign::Center) left = (boxWidth - w) / 2;
    if (style.align == TextAlign::Right) left = boxWidth - w;
    const double top = (boxHeight - h) / 2;
    ctx.drawImage(cache_.get(), m * Matrix{1, 0, 0, 1, left, top}, w, h, alpha);
}

}  // namespace pf
