#include "platform/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

// Size is compared separately as pixels, and alignment is applied at drawing, so neither needs new
// textures here.
bool sameLook(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.color == b.color && a.outline == b.outline;
}

}  // namespace

std::vector<std::string> TextField::lines(RenderContext& ctx, double pixelSize) const {
    if (!wrap) return {text};
    auto whole = ctx.renderer().renderText(style, text, pixelSize);
    if (!whole || whole->width <= boxWidth * ctx.screenScale()) return {text};
    std::size_t best = std::string::npos;
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const auto off = [&](std::size_t p) {
            return p > text.size() / 2 ? p - text.size() / 2 : text.size() / 2 - p;
        };
        if (best == std::string::npos || off(at) < off(best)) best = at;
    }
    if (best == std::string::npos) return {text};
    return {text.substr(0, best), text.substr(best + 1)};
}

bool TextField::readyNextLetter(RenderContext& ctx) {
    const double scale = ctx.screenScale();
    if (scale <= 0) return false;
    for (const std::string& letter : RenderContext::lettersOf(text + readyLetters))
        if (ctx.readyLetter(style, style.size * scale, letter)) return true;
    return false;
}

bool TextField::makeReadyPart(RenderContext& ctx) {
    if (text.empty() && readyLetters.empty()) return true;
    // False asks for another call; the text itself is set only in the call that finds no letter
    // left to do.
    if (readyNextLetter(ctx)) return false;
    makeReady(ctx);
    return true;
}

void TextField::makeFitted(RenderContext& ctx, double pixelSize) {
    const double scale = ctx.screenScale();
    const double widest = boxWidth * scale;
    fittedPixelSize_ = pixelSize;
    // A few tries at most: each shrinks by what the widest line overflows by, so the first
    // usually fits and the rest mend rounding of glyph widths.
    for (int attempt = 0; attempt < 4; ++attempt) {
        cache_.clear();
        for (const std::string& line : lines(ctx, fittedPixelSize_))
            if (auto t = ctx.renderer().renderText(style, line, fittedPixelSize_))
                cache_.push_back(std::move(t));
        double w = 0;
        for (const auto& line : cache_) w = std::max(w, static_cast<double>(line->width));
        // Two lines must also fit above each other in the box's height.
        const double tall =
            cache_.size() > 1 ? fittedPixelSize_ * 1.05 * static_cast<double>(cache_.size()) : 0;
        double shrink = 1;
        if (w > widest && w > 0) shrink = widest / w;
        if (tall > boxHeight * scale * 1.1 && tall > 0)
            shrink = std::min(shrink, boxHeight * scale * 1.1 / tall);
        const double floor = pixelSize * 0.5;
        if (shrink >= 1 || fittedPixelSize_ <= floor) break;
        fittedPixelSize_ = std::max(floor, std::floor(fittedPixelSize_ * shrink * 0.99));
    }
}

void TextField::makeReady(RenderContext& ctx) {
    const double scale = ctx.screenScale();
    if (text.empty() || scale <= 0) return;
    // Rasterised at the screen's pixel size so text stays sharp at every scale.
    const double pixelSize = style.size * scale;
    if (cache_.empty() || text != cachedText_ || pixelSize != cachedPixelSize_ ||
        !sameLook(style, cachedStyle_)) {
        makeFitted(ctx, pixelSize);
        cachedText_ = text;
        cachedPixelSize_ = pixelSize;
        cachedStyle_ = style;
    }
}

void TextField::renderSelf(RenderContext& ctx, const Matrix& m, double alpha) {
    const double scale = ctx.screenScale();
    if (text.empty() || scale <= 0) return;
    makeReady(ctx);
    // The letters it may change to, one a frame while it shows.
    if (!readyLetters.empty() && !lettersDone_) lettersDone_ = !readyNextLetter(ctx);
    // Lines a little closer than the glyph boxes, which leave room for accents and descenders.
    drawnSize_ = fittedPixelSize_ / scale;
    const double lineStep = drawnSize_ * 1.05;
    double top = (boxHeight - (cache_.size() > 1 ? lineStep * double(cache_.size() - 1) : 0)) / 2;
    drawn_ = {};
    bool first = true;
    for (const auto& line : cache_) {
        const double w = line->width / scale;
        const double h = line->height / scale;
        double left = 0;
        if (style.align == TextAlign::Center) left = (boxWidth - w) / 2;
        if (style.align == TextAlign::Right) left = boxWidth - w;
        ctx.drawImage(line.get(), m * Matrix{1, 0, 0, 1, left, top - h / 2}, w, h, alpha);
        const Rect r{left, top - h / 2, w, h};
        drawn_ = first ? r : drawn_.united(r);
        first = false;
        top += lineStep;
    }
}

}  // namespace pf
