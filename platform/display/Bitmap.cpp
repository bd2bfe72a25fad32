#include "platform/display/Bitmap.h"

#include "platform/display/RenderContext.h"

namespace pf {

void Bitmap::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    Texture* tex = ctx.image(art);
    if (!tex) return;
    // Pictures are shared by art name, so the choice is made again on every draw.
    if (opaque) ctx.renderer().setOpaque(tex, alpha >= 1);
    ctx.drawImage(tex, m * Matrix{1, 0, 0, 1, offsetX, offsetY}, artWidth, artHeight, alpha);
}

void Bitmap::makeReady(RenderContext& ctx) { ctx.image(art); }

}  // namespace pf
