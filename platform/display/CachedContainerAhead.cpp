#include <algorithm>
#include <climits>

#include "platform/display/CachedContainer.h"
#include "platform/display/RenderContext.h"

// Which pieces of the content are drawn into the ring when: what the view needs first,
// then strips ahead of it within the frame's budget.

namespace pf {

namespace {

/// The largest piece drawn within a budget, in pixels, so that a frame overruns it by little.
constexpr double kLargestPiece = 65536;
/// How deep a strip drawn ahead is at least (or a quarter of the margin): rows of a few
/// pixels cost more to start than to fill.
constexpr int kStrip = 64;

}  // namespace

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

}  // namespace pf
