/*
 * Draws a held texture at its own pixel size, and treats null pixels as an empty picture in both
 * measuring and drawing.
 */
#include "platform/display/Picture.h"

#include "platform/display/RenderContext.h"

namespace pf {

Rect Picture::contentBounds() const {
    if (!pixels) return {};
    return {0, 0, static_cast<double>(pixels->width), static_cast<double>(pixels->height)};
}

void Picture::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    if (!pixels) return;
    ctx.drawImage(pixels.get(), m, pixels->width, pixels->height, alpha);
}

}  // namespace pf
