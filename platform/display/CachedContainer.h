#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Container.h"
#include "platform/display/DrawingWorker.h"

namespace pf {

/// A container for content that does not change: its children are drawn once, at the
/// scale they appear on screen, into a ring of pixels a margin larger than the screen, and
/// each frame copies what is on screen out of the ring (at most four rectangles, where it
/// wraps). Filling large polygons is what a software renderer pays for; copying pixels
/// costs a fraction of it.
///
/// The content's pixel (X, Y), counted from its origin on whole screen pixels, lives at
/// the ring's pixel (X mod width, Y mod height). What scrolls into view is drawn straight
/// from the children into the ring, only the children that reach it. Where the render
/// context sets a time budget, what the screen needs is drawn within it (the first piece
/// always) and what lies ahead in the direction the view moves is drawn in pieces within
/// aheadMs a frame; clearColor stands in for what is not drawn yet. A view that starts
/// over (the first frame, or one that left all the ring holds) is drawn whole at once. Where the render
/// context allows a worker and the renderer can write drawing down for later, a frame only
/// writes down a strip ahead and a worker thread draws it; the view waits for it only if it
/// gets there first. Without a budget, as headless runs keep it, everything visible is
/// drawn at once.
/// A change of on-screen scale or of the screen's size starts over. Children whose
/// drawing changes after that need invalidate().
///
/// The ring starts out cleared to clearColor. Content should be opaque where it matters:
/// half-transparent pixels drawn over a transparent ring come out darker when copied, so
/// the backmost child should be an opaque backdrop.
///
/// Under a rotated or unevenly scaled transform the children are drawn directly.
class CachedContainer : public Container {
public:
    /// margin: pixels the ring reaches past the screen's size, across and down.
    explicit CachedContainer(int margin = 256);

    Color clearColor{0, 0, 0, 0};
    /// Milliseconds a frame of a window spends drawing ahead of the view, or what keeps
    /// ahead of it at its speed if that is more.
    double aheadMs = 0.3;

    int margin() const { return margin_; }
    /// Forgets what the ring holds (and the children's bounds), so the next frame redraws it.
    void invalidate();
    /// Waits for what the worker draws ahead, and takes it in (a frame only takes what is
    /// done; tests want it all).
    void finishAhead() { collectWorker(true); }

    /// The ring's size in pixels (0 before the first frame), and the content's pixels drawn
    /// into it since creation (for tests and measurements).
    int ringWidth() const { return ring_ ? ring_->width : 0; }
    int ringHeight() const { return ring_ ? ring_->height : 0; }
    std::uint64_t pixelsDrawn() const { return pixelsDrawn_; }
    /// Of those, the pixels handed to the worker.
    std::uint64_t pixelsHandedOn() const { return pixelsHandedOn_; }

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;

    /// Content pixels [x0, x1) x [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int width() const { return x1 - x0; }
        int height() const { return y1 - y0; }
        bool empty() const { return x1 <= x0 || y1 <= y0; }
        Box meet(const Box& o) const;
    };

private:
    void measureChildren();
    /// Where the ring's content next grows towards `wanted`: at most about `pixels` of it
    /// (a whole strip when 0). Empty when the ring already holds all of it.
    Box nextPiece(const Box& wanted, double pixels) const;
    /// Draws content pixels into the ring, split where it wraps; with `later`, hands the
    /// drawing to the worker where the renderer can write it down, and says whether it did.
    bool drawBox(RenderContext& ctx, const Box& piece, bool later = false);
    /// The strip's block the worker drew joins what is done of it, once drawn (waited for
    /// with `wait`). Before anything else draws into the ring, it waits.
    void collectWorker(bool wait);
    /// A piece drawn beside what is held joins it; what it drew over leaves it.
    void take(const Box& piece);
    /// How deep a strip of new columns (across) or of new rows is at least.
    int leastDepth(bool across) const;
    /// How far the view is from the side of what is held that a strip lies beside.
    int slackBeside(const Box& strip, const Box& visible) const;
    /// The strip beside what is held that `ahead` wants, on the side the view is nearest.
    Box aheadStrip(const Box& ahead, const Box& visible) const;
    /// Draws strips towards `ahead` block by block until the frame has spent untilMs.
    void drawAhead(RenderContext& ctx, const Box& ahead, const Box& visible, double untilMs);
    /// Before the view's needs are drawn: the strip on its way is finished or dropped.
    void settlePending(RenderContext& ctx, const Box& visible);
    /// Draws pieces towards `wanted` until the frame has spent untilMs drawing (the first
    /// piece of the frame in any case), or all of it when unlimited; pieces go on as far
    /// as `reach` to their least depth when it is given.
    void grow(RenderContext& ctx, const Box& wanted, bool unlimited, double untilMs, const Box* reach);
    /// Copies what is held of `visible` to the screen, and fills the rest with clearColor.
    void show(RenderContext& ctx, const Box& visible, int ox, int oy, double alpha);

    /// The smallest piece drawn, in pixels: a piece costs its children's set-up too.
    static constexpr double kSmallestPiece = 4096;

    int margin_;
    double scale_ = 0;
    std::shared_ptr<Texture> ring_;
    bool clips_ = false;
    Box held_;
    /// The strip being drawn ahead, its rows (across) or columns done so far.
    Box pending_;
    bool pendingAcross_ = false;
    int pendingDone_ = 0;
    int lastOx_ = 0, lastOy_ = 0;
    /// Pixels the view moved a frame lately, across and down.
    double speedX_ = 0, speedY_ = 0;
    /// Which way the view moves across (0: not yet), and how far it went back lately.
    int headingX_ = 0, turnX_ = 0;
    bool placed_ = false;
    /// What drawing a pixel into the ring took lately, to size the pieces drawn ahead.
    double msPerPixel_ = 4e-5;
    std::uint64_t pixelsDrawn_ = 0, pixelsHandedOn_ = 0;
    bool measured_ = false;
    /// The worker, and how far along the strip drawn ahead its batch reaches (0: none).
    std::unique_ptr<DrawingWorker> worker_;
    int workerDone_ = 0;
    Rect contentRect_;
    std::vector<Rect> childRects_;
};

}  // namespace pf
