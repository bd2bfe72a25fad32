#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/display/CachedContainer.h"
#include "platform/display/RenderContext.h"

// The ring itself: drawing pieces of the content into it, split where it wraps, and
// copying what is on screen out of it.

namespace pf {

namespace {

/// v mod n, in [0, n).
int wrapped(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

/// The multiple of n at or below v: where v's lap of the ring begins.
int lapOf(int v, int n) { return v - wrapped(v, n); }

}  // namespace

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

}  // namespace pf
