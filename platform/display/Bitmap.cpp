#include "platform/display/Bitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

/// Scales of a pop-in that differ by less than this from the picture's own are drawn from it.
constexpr double kOwnScale = 1e-3;

}  // namespace

std::string Bitmap::drawnArtAt(double parentScale) const {
    const double scale = scaleX * parentScale;
    if (!madeAtDrawnSize || scaleX != scaleY || rotation != 0 || scale <= 0 ||
        std::fabs(scale - 1) < kOwnScale)
        return art;
    return RenderContext::sizedArt(art, scale);
}

void Bitmap::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    // Wholly outside what is drawn on (a panel parked off the screen, a sprite out of view):
    // its picture is neither looked up nor asked for.
    const Matrix placed = m * Matrix{1, 0, 0, 1, offsetX, offsetY};
    const Point corners[] = {placed.apply({0, 0}), placed.apply({artWidth, 0}), placed.apply({0, artHeight}),
                             placed.apply({artWidth, artHeight})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners)
        left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
        bottom = std::max(bottom, p.y);
    const PixelRect area = ctx.renderer().drawArea();
    if (right <= area.x || bottom <= area.y || left >= area.x + area.width || top >= area.y + area.height)
        return;
    Texture* tex = nullptr;
    const double screen = ctx.screenScale();
    if (madeAtDrawnSize && screen > 0 && m.a > 0 && m.b == 0 && m.c == 0 &&
        std::fabs(m.d - m.a) < 1e-9 * m.a) {
        const double scale = m.a / screen;
        if (std::fabs(scale - 1) >= kOwnScale) tex = ctx.image(RenderContext::sizedArt(art, scale));
    }
    if (!tex) tex = ctx.image(art);
    if (!tex) return;
    // Pictures are shared by art name, so the choice is made again on every draw.
    if (opaque) ctx.renderer().setOpaque(tex, alpha >= 1);
    ctx.drawImage(tex, placed, artWidth, artHeight, alpha);
}

void Bitmap::makeReady(RenderContext& ctx) { ctx.image(art); }

}  // namespace pf
