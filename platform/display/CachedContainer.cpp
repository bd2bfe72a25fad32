#include "platform/display/CachedContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

/// How far the view must go back before what is drawn ahead turns round with it.
constexpr int kTurn = 64;

}  // namespace

CachedContainer::Box CachedContainer::Box::meet(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

CachedContainer::CachedContainer(int margin) : margin_(std::max(16, margin)) {}

void CachedContainer::invalidate() {
    collectWorker(true);
    held_ = {}, pending_ = {};
    measured_ = false;
}

void CachedContainer::measureChildren() {
    childRects_.clear();
    contentRect_ = {};
    for (const auto& c : children()) {
        const Rect r = c->getBounds(this);
        childRects_.push_back(r);
        contentRect_ = contentRect_.united(r);
    }
    measured_ = true;
}

void CachedContainer::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible || alpha <= 0) return;
    const Matrix m = parentMatrix * transform();
    const double s = m.a;
    const bool plainScale = m.b == 0 && m.c == 0 && s > 0 && std::fabs(m.d - s) <= 1e-9 * s;
    if (!plainScale) {
        Container::render(ctx, parentMatrix, parentAlpha);
        return;
    }
    Renderer& renderer = ctx.renderer();
    const int screenW = renderer.outputWidth(), screenH = renderer.outputHeight();
    if (screenW <= 0 || screenH <= 0) return;
    if (std::fabs(s - scale_) > 1e-9 * s) {
        collectWorker(true);
        held_ = {}, pending_ = {};
        scale_ = s;
    }
    if (!measured_ || childRects_.size() != children().size()) {
        collectWorker(true);
        held_ = {}, pending_ = {};
        measureChildren();
    }
    if (contentRect_.empty()) return;

    // The ring follows the screen's size; a renderer that cannot clip gets the children.
    const int W = screenW + margin_, H = screenH + margin_;
    if (!ring_ || ring_->width != W || ring_->height != H) {
        collectWorker(true);
        ring_.reset();
        held_ = {}, pending_ = {};
        ring_ = renderer.createTarget(W, H);
        clips_ = false;
        if (ring_) {
            renderer.setTarget(ring_.get());
            clips_ = renderer.setClip(nullptr);
            renderer.setTarget(nullptr);
        }
    }
    if (!ring_ || !clips_) {
        Container::render(ctx, parentMatrix, parentAlpha);
        return;
    }

    // The content sits on whole screen pixels; its pixels and the screen's, counted from
    // the content's origin.
    const int ox = int(std::lround(m.tx)), oy = int(std::lround(m.ty));
    const Box content{int(std::floor(contentRect_.x * s)), int(std::floor(contentRect_.y * s)),
                      int(std::ceil((contentRect_.x + contentRect_.width) * s)),
                      int(std::ceil((contentRect_.y + contentRect_.height) * s))};
    const Box screen{-ox, -oy, screenW - ox, screenH - oy};
    const Box visible = content.meet(screen);
    if (visible.empty()) return;
    if (placed_) {
        // How fast the view moves, for how much must be drawn ahead a frame to keep ahead.
        speedX_ = 0.8 * speedX_ + 0.2 * std::abs(ox - lastOx_);
        speedY_ = 0.8 * speedY_ + 0.2 * std::abs(oy - lastOy_);
    }
    lastOy_ = oy;
    if (placed_ && ox != lastOx_) {
        // Positive: the view moves right over the content.
        const int step = lastOx_ - ox;
        if (headingX_ == 0 || (step > 0) == (headingX_ > 0)) {
            headingX_ = step > 0 ? 1 : -1, turnX_ = 0;
        } else if ((turnX_ += std::abs(step)) >= kTurn) {
            headingX_ = -headingX_, turnX_ = 0;
        }
    }
    lastOx_ = ox, placed_ = true;

    // The strip the worker finished joins what is held.
    collectWorker(false);
    // A view that left all that is held behind starts over, from its middle. What it shows
    // then is drawn whole in this frame, whatever that costs: a race's first frame would
    // otherwise open on the clear colour beside a strip of the course. The budget is for
    // what scrolls in, which is mostly drawn ahead already.
    const bool startsOver = held_.meet(visible).empty();
    if (startsOver) {
        collectWorker(true);
        const int mid = visible.x0 + visible.width() / 2;
        held_ = {mid, visible.y0, mid, visible.y1}, pending_ = {};
    }
    // What the ring has room for beyond the screen: across, the way the view moves; up and
    // down, half each way, since the view's rises and falls turn often.
    Box ahead = visible;
    const int spareX = W - visible.width(), spareY = H - visible.height();
    if (headingX_ > 0) {
        ahead.x1 += spareX;
    } else if (headingX_ < 0) {
        ahead.x0 -= spareX;
    } else {
        ahead.x0 -= spareX / 2, ahead.x1 += spareX - spareX / 2;
    }
    ahead.y0 -= spareY / 2, ahead.y1 += spareY - spareY / 2;
    ahead = ahead.meet(content);
    const bool unlimited = ctx.tileBudgetMs() <= 0;
    settlePending(ctx, visible);
    grow(ctx, visible, unlimited || startsOver, ctx.tileBudgetMs(), unlimited ? nullptr : &ahead);
    // Nothing ahead while the screen itself waits for pieces.
    const Box shownNow = visible.meet(held_);
    const bool whole = shownNow.x0 == visible.x0 && shownNow.y0 == visible.y0 && shownNow.x1 == visible.x1 &&
                       shownNow.y1 == visible.y1;
    if (!unlimited && aheadMs > 0 && whole) {
        // At least what the view's speed uncovers a frame, and half as much again.
        const double keepUp = 1.5 * (speedX_ * H + speedY_ * W) * msPerPixel_;
        drawAhead(ctx, ahead, visible, std::min(std::max(aheadMs, keepUp), ctx.tileBudgetMs()));
    }
    // The screen wholly covered by opaque copies: it need not be cleared first.
    const double a = parentAlpha * alpha;
    if (visible.x0 == screen.x0 && visible.y0 == screen.y0 && visible.x1 == screen.x1 &&
        visible.y1 == screen.y1 && clearColor.a == 255 && a >= 1) {
        renderer.coveringScreen();
    }
    show(ctx, visible, ox, oy, a);
}

}  // namespace pf
