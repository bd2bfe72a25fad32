/*
 * Rasterises text into one texture per line and draws these centred vertically in the box. Both
 * renderSelf and makeReady go through the same cache, which is rebuilt when the text, its pixel
 * size or its look changes. Sizes in the style and box are in stage units, textures in screen
 * pixels, and screenScale converts between them.
 */
#include "platform/display/TextField.h"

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
        // The distance is taken larger minus smaller because the values are unsigned. "one two
        // three" has its middle at 6 and spaces at 3 and 7, so it breaks after "two"; on a tie the
        // earlier space wins.
        const auto off = [&](std::size_t p) { return p > text.size() / 2 ? p - text.size() / 2 : text.size() / 2 - p; };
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

void TextField::makeReady(RenderContext& ctx) {
    const double scale = ctx.screenScale();
    if (text.empty() || scale <= 0) return;
    // Rasterised at the screen's pixel size so text stays sharp at every scale.
    const double pixelSize = style.size * scale;
    if (cache_.empty() || text != cachedText_ || pixelSize != cachedPixelSize_ || !sameLook(style, cachedStyle_)) {
        cache_.clear();
        for (const std::string& line : lines(ctx, pixelSize))
            if (auto t = ctx.renderer().renderText(style, line, pixelSize)) cache_.push_back(std::move(t));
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
    const double lineStep = style.size * 1.05;
    // Here top is the centre of a line, hence the h / 2 taken off below. Two lines of size 20 in a
    // box 60 high are 21 apart, centred at 19.5 and 40.5.
    double top = (boxHeight - (cache_.size() > 1 ? lineStep * double(cache_.size() - 1) : 0)) / 2;
    for (const auto& line : cache_) {
        const double w = line->width / scale;
        const double h = line->height / scale;
        double left = 0;
        if (style.align == TextAlign::Center) left = (boxWidth - w) / 2;
        if (style.align == TextAlign::Right) left = boxWidth - w;
        ctx.drawImage(line.get(), m * Matrix{1, 0, 0, 1, left, top - h / 2}, w, h, alpha);
        top += lineStep;
    }
}

}  // namespace pf
