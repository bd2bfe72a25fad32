#include "platform/display/CachedContainer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

/// v mod n, in [0, n).
int wrapped(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

/// The multiple of n at or below v: where v's lap of the ring begins.
int lapOf(int v, int n) { return v - wrapped(v, n); }

/// The smallest piece drawn, in pixels: a piece costs its children's set-up too; and the
/// largest drawn within a budget, so that a frame overruns it by little.
constexpr double kSmallestPiece = 4096, kLargestPiece = 65536;
/// How deep a strip drawn ahead is at least (or a quarter of the margin): rows of a few
/// pixels cost more to start than to fill.
constexpr int kStrip = 64;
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

CachedContainer::Box CachedContainer::nextPiece(const Box& wanted, double pixels) const {
    const Box& h = held_;
    auto lines = [&](int across) {
        return pixels > 0 ? std::max(1, int(std::min(pixels / std::max(1, across), double(INT_MAX))))
                          : INT_MAX;
    };
    // Across first, a strip as tall as what is held; then up or down, as wide.
    const int right = wanted.x1 - h.x1, left = h.x0 - wanted.x0;
    if (right > 0 || left > 0) {
        const int n = std::min(std::max(right, left), lines(h.height()));
        return right >= left ? Box{h.x1, h.y0, h.x1 + n, h.y1} : Box{h.x0 - n, h.y0, h.x0, h.y1};
    }
    const int down = wanted.y1 - h.y1, up = h.y0 - wanted.y0;
    if (down > 0 || up > 0) {
        const int n = std::min(std::max(down, up), lines(h.width()));
        return down >= up ? Box{h.x0, h.y1, h.x1, h.y1 + n} : Box{h.x0, h.y0 - n, h.x1, h.y0};
    }
    return {};
}

bool CachedContainer::drawBox(RenderContext& ctx, const Box& piece, bool later) {
    Renderer& renderer = ctx.renderer();
    const int W = ring_->width, H = ring_->height;
    // The worker's strip is beside what is drawn here; still, a batch in flight is left to
    // finish first, so no two threads ever draw at once.
    collectWorker(true);
    const auto start = std::chrono::steady_clock::now();
    renderer.setTarget(ring_.get());
    later = later && renderer.takesNotes();
    if (later) renderer.beginNotes();
    const auto& kids = children();
    // Each lap of the ring is drawn with its own whole-pixel offset, so a piece cut where
    // the ring wraps comes out as the same pixels as drawn whole.
    for (int y = piece.y0; y < piece.y1;) {
        const int lapY = lapOf(y, H), y1 = std::min(piece.y1, lapY + H);
        for (int x = piece.x0; x < piece.x1;) {
            const int lapX = lapOf(x, W), x1 = std::min(piece.x1, lapX + W);
            const PixelRect area{x - lapX, y - lapY, x1 - x, y1 - y};
            renderer.setClip(&area);
            renderer.clear(clearColor);
            const Matrix toRing{scale_, 0, 0, scale_, -double(lapX), -double(lapY)};
            // The area in own coordinates, a pixel wider all round so edge pixels are whole.
            const Rect own{(x - 1) / scale_, (y - 1) / scale_, (x1 - x + 2) / scale_, (y1 - y + 2) / scale_};
            for (std::size_t i = 0; i < kids.size(); ++i) {
                if (!childRects_[i].empty() && !childRects_[i].intersects(own)) continue;
                kids[i]->render(ctx, toRing, 1);
            }
            x = x1;
        }
        y = y1;
    }
    renderer.setClip(nullptr);
    std::unique_ptr<DrawingNotes> notes = later ? renderer.endNotes() : nullptr;
    renderer.setTarget(nullptr);
    const bool handedOn = notes != nullptr;
    if (handedOn) {
        if (!worker_) worker_ = std::make_unique<DrawingWorker>(true);
        worker_->give(std::move(notes));
    }
    const double pixels = double(piece.width()) * piece.height();
    pixelsDrawn_ += std::uint64_t(pixels);
    if (handedOn) pixelsHandedOn_ += std::uint64_t(pixels);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ctx.tileMade(ms);
    // Writing down costs a fraction of drawing: it says nothing of what drawing costs.
    if (!handedOn && pixels >= kSmallestPiece) msPerPixel_ = 0.5 * msPerPixel_ + 0.5 * (ms / pixels);
    return handedOn;
}

void CachedContainer::collectWorker(bool wait) {
    if (!worker_ || !worker_->busy()) return;
    if (!wait && !worker_->played()) return;
    worker_->finish();
    const int done = workerDone_;
    workerDone_ = 0;
    if (pending_.empty() || done <= pendingDone_) return;
    pendingDone_ = done;
    if (pendingDone_ >= (pendingAcross_ ? pending_.height() : pending_.width())) {
        take(pending_);
        pending_ = {};
    }
}

void CachedContainer::take(const Box& piece) {
    // The piece joins what is held; what it drew over leaves it.
    const int W = ring_->width, H = ring_->height;
    Box& h = held_;
    if (piece.x0 >= h.x1) {
        h.x1 = piece.x1, h.x0 = std::max(h.x0, h.x1 - W);
    } else if (piece.x1 <= h.x0) {
        h.x0 = piece.x0, h.x1 = std::min(h.x1, h.x0 + W);
    } else if (piece.y0 >= h.y1) {
        h.y1 = piece.y1, h.y0 = std::max(h.y0, h.y1 - H);
    } else {
        h.y0 = piece.y0, h.y1 = std::min(h.y1, h.y0 + H);
    }
}

int CachedContainer::leastDepth(bool across) const {
    // Rows as long as the ring is wide start cheaply: strips along it may be thinner.
    return across ? std::max(1, std::min(kStrip, margin_ / 4))
                  : std::max(1, std::min(kStrip / 4, margin_ / 16));
}

int CachedContainer::slackBeside(const Box& strip, const Box& visible) const {
    if (strip.x0 >= held_.x1) return held_.x1 - visible.x1;
    if (strip.x1 <= held_.x0) return visible.x0 - held_.x0;
    if (strip.y0 >= held_.y1) return held_.y1 - visible.y1;
    return visible.y0 - held_.y0;
}

CachedContainer::Box CachedContainer::aheadStrip(const Box& ahead, const Box& visible) const {
    const Box& h = held_;
    const int W = ring_->width, H = ring_->height;
    const int deficit[4] = {std::min(ahead.x1 - h.x1, W), std::min(h.x0 - ahead.x0, W),
                            std::min(ahead.y1 - h.y1, H), std::min(h.y0 - ahead.y0, H)};
    const int slack[4] = {h.x1 - visible.x1, visible.x0 - h.x0, h.y1 - visible.y1, visible.y0 - h.y0};
    // The side the view is nearest to comes first; a strip is at most its least depth
    // (or twice that, up and down), so that finishing it when the view gets there costs
    // little.
    int best = -1, depth = 0;
    for (int k = 0; k < 4; ++k) {
        const int least = leastDepth(k < 2);
        if (deficit[k] < least || (best >= 0 && slack[k] >= slack[best])) continue;
        best = k, depth = std::min(deficit[k], k < 2 ? least : 2 * least);
    }
    switch (best) {
        case 0:
            return {h.x1, h.y0, h.x1 + depth, h.y1};
        case 1:
            return {h.x0 - depth, h.y0, h.x0, h.y1};
        case 2:
            return {h.x0, h.y1, h.x1, h.y1 + depth};
        case 3:
            return {h.x0, h.y0 - depth, h.x1, h.y0};
        default:
            return {};
    }
}

void CachedContainer::drawAhead(RenderContext& ctx, const Box& ahead, const Box& visible, double untilMs) {
    // One batch at a time for the worker; a frame that finds it still drawing goes on.
    if (worker_ && worker_->busy()) return;
    const bool later = ctx.drawsAheadOnWorker();
    // Counted apart from what the view needed this frame, so a view once behind catches up.
    const double start = ctx.tileMsSpent();
    for (;;) {
        // A strip the view is close to gets twice the time.
        const bool close =
            !pending_.empty() && slackBeside(pending_, visible) < 2 * leastDepth(pendingAcross_);
        const double left = (close ? 2 : 1) * untilMs - (ctx.tileMsSpent() - start);
        if (left <= 0) return;
        if (pending_.empty()) {
            pending_ = aheadStrip(ahead, visible);
            if (pending_.empty()) return;
            pendingAcross_ = pending_.x0 >= held_.x1 || pending_.x1 <= held_.x0;
            pendingDone_ = 0;
            // What the strip draws over leaves what is held at once, not when it is done.
            const int W = ring_->width, H = ring_->height;
            Box& h = held_;
            if (pending_.x0 >= h.x1) {
                h.x0 = std::max(h.x0, pending_.x1 - W);
            } else if (pending_.x1 <= h.x0) {
                h.x1 = std::min(h.x1, pending_.x0 + W);
            } else if (pending_.y0 >= h.y1) {
                h.y0 = std::max(h.y0, pending_.y1 - H);
            } else {
                h.y1 = std::min(h.y1, pending_.y0 + H);
            }
        }
        // The strip comes in blocks along it, each what the frame's budget has room for.
        const Box& p = pending_;
        const int length = pendingAcross_ ? p.height() : p.width(),
                  depth = pendingAcross_ ? p.width() : p.height();
        const double pixels = std::clamp(left / msPerPixel_, kSmallestPiece, kLargestPiece);
        // Written down for the worker, a strip goes in two batches: writing down a whole one
        // at once costs a frame as much again at 1280x720.
        const int n =
            later ? std::min(length - pendingDone_, (length + 1) / 2)
                  : std::clamp(int(std::min(pixels / depth, double(INT_MAX))), 1, length - pendingDone_);
        const int from = pendingDone_;
        if (drawBox(ctx,
                    pendingAcross_ ? Box{p.x0, p.y0 + from, p.x1, p.y0 + from + n}
                                   : Box{p.x0 + from, p.y0, p.x0 + from + n, p.y1},
                    later)) {
            workerDone_ = from + n;
            return;
        }
        pendingDone_ += n;
        if (pendingDone_ >= length) {
            take(pending_);
            pending_ = {};
        }
    }
}

void CachedContainer::settlePending(RenderContext& ctx, const Box& visible) {
    const Box& p = pending_;
    if (p.empty()) return;
    const Box shown = visible.meet(held_);
    if (shown.x0 == visible.x0 && shown.y0 == visible.y0 && shown.x1 == visible.x1 && shown.y1 == visible.y1)
        return;
    // What the worker has of the strip is waited for: the view needs it, or it is dropped.
    collectWorker(true);
    if (p.empty()) return;
    // The view needs more than is held: a strip on its way is finished if the view
    // reaches into it, and dropped if not.
    if (!p.meet(visible).empty()) {
        drawBox(ctx, pendingAcross_ ? Box{p.x0, p.y0 + pendingDone_, p.x1, p.y1}
                                    : Box{p.x0 + pendingDone_, p.y0, p.x1, p.y1});
        take(p);
    }
    pending_ = {};
}

void CachedContainer::grow(RenderContext& ctx, const Box& wanted, bool unlimited, double untilMs,
                           const Box* reach) {
    for (;;) {
        double pixels = 0;
        if (!unlimited) {
            // What the screen needs gets the frame's first piece whatever it costs.
            const double left = untilMs - ctx.tileMsSpent();
            if (left <= 0 && !ctx.mayMakeTile()) return;
            pixels = std::clamp(left / msPerPixel_, kSmallestPiece, kLargestPiece);
        }
        Box piece = nextPiece(wanted, pixels);
        if (piece.empty()) return;
        if (reach) {
            // A view that got past what is held gets a strip of the least depth, as far as
            // it reaches: slivers would cost more, and keep it behind.
            const int across = leastDepth(true), down = leastDepth(false);
            if (piece.x0 >= held_.x1) {
                piece.x1 = std::max(piece.x1, std::min(reach->x1, piece.x0 + across));
            } else if (piece.x1 <= held_.x0) {
                piece.x0 = std::min(piece.x0, std::max(reach->x0, piece.x1 - across));
            } else if (piece.y0 >= held_.y1) {
                piece.y1 = std::max(piece.y1, std::min(reach->y1, piece.y0 + down));
            } else {
                piece.y0 = std::min(piece.y0, std::max(reach->y0, piece.y1 - down));
            }
        }
        drawBox(ctx, piece);
        take(piece);
    }
}

void CachedContainer::show(RenderContext& ctx, const Box& visible, int ox, int oy, double alpha) {
    Renderer& renderer = ctx.renderer();
    const int W = ring_->width, H = ring_->height;
    const Box shown = visible.meet(held_);
    const auto a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    static const std::vector<int> quad{0, 1, 2, 0, 2, 3};
    if (!shown.empty()) {
        // The ring is opaque where it was cleared to an opaque colour: copied, not blended.
        renderer.setOpaque(ring_.get(), clearColor.a == 255 && a == 255);
        const Color c{255, 255, 255, a};
        for (int y = shown.y0; y < shown.y1;) {
            const int lapY = lapOf(y, H), y1 = std::min(shown.y1, lapY + H);
            for (int x = shown.x0; x < shown.x1;) {
                const int lapX = lapOf(x, W), x1 = std::min(shown.x1, lapX + W);
                // Whole pixels at 1:1, so the copy goes texel for texel.
                const float l = float(x + ox), t = float(y + oy), r = float(x1 + ox), b = float(y1 + oy);
                const float u0 = float(x - lapX) / float(W), u1 = float(x1 - lapX) / float(W);
                const float v0 = float(y - lapY) / float(H), v1 = float(y1 - lapY) / float(H);
                renderer.drawGeometry(
                    ring_.get(), {{l, t, c, u0, v0}, {r, t, c, u1, v0}, {r, b, c, u1, v1}, {l, b, c, u0, v1}},
                    quad);
                x = x1;
            }
            y = y1;
        }
    }
    // Not drawn yet: the colour behind everything stands in for a frame or two.
    if (clearColor.a == 0) return;
    Color c = clearColor;
    c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(alpha, 0.0, 1.0)));
    std::vector<Box> missing;
    if (shown.empty()) {
        missing.push_back(visible);
    } else {
        missing = {{visible.x0, visible.y0, visible.x1, shown.y0},
                   {visible.x0, shown.y1, visible.x1, visible.y1},
                   {visible.x0, shown.y0, shown.x0, shown.y1},
                   {shown.x1, shown.y0, visible.x1, shown.y1}};
    }
    for (const Box& m : missing) {
        if (m.empty()) continue;
        const float l = float(m.x0 + ox), t = float(m.y0 + oy), r = float(m.x1 + ox), b = float(m.y1 + oy);
        renderer.drawGeometry(nullptr, {{l, t, c}, {r, t, c}, {r, b, c}, {l, b, c}}, quad);
    }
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
    // A view that left all that is held behind starts over, from its middle.
    if (held_.meet(visible).empty()) {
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
    grow(ctx, visible, unlimited, ctx.tileBudgetMs(), unlimited ? nullptr : &ahead);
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
