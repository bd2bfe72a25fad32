/*
 * Draws a screen as one cached opaque picture plus clipped redraws of the parts that move. Once a
 * visible clip is rendered, track compares each child's signature with the one from the last frame
 * and tells whether the picture is stale, makePicture redraws it if so, and movingAreas gives the
 * rectangles to paint again over the copy. kids_ runs parallel to children(), so the later steps
 * index both with the same i and depend on track having run first in that render. Where the
 * picture cannot be used, Clip::render draws everything instead.
 */
#include "platform/display/CompositedClip.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/display/DrawingSignature.h"
#include "platform/display/RenderContext.h"

namespace pf {

namespace {

// Strict comparisons, so shapes that only share an edge do not overlap: an area from 0 to 10 and a
// rectangle starting at 10 fail on 10 < 10.
bool overlaps(const PixelRect& a, const Rect& b) {
    return double(a.x) < b.x + b.width && b.x < double(a.x + a.width) && double(a.y) < b.y + b.height &&
           b.y < double(a.y + a.height);
}

}  // namespace

// Counts what the picture holds, not what has settled: a child that settled since the last
// makePicture is left out.
std::size_t CompositedClip::stillChildren() const {
    return std::size_t(std::count_if(kids_.begin(), kids_.end(), [](const Kid& k) { return k.inPicture; }));
}

// Dropping kids_ also drops the still counts, so after coming back each child has to settle again
// before a new picture is made.
void CompositedClip::removedFromStage() {
    picture_.reset();
    kids_.clear();
    Clip::removedFromStage();
}

bool CompositedClip::track(const Matrix& m, int screenW, int screenH) {
    const auto& kids = children();
    followsAll_ = true;
    // The picture holds finished screen pixels, so another placement of the clip or another output
    // size makes it useless.
    bool remake = !picture_ || m != pictureMatrix_ || screenW != pictureW_ || screenH != pictureH_;
    // A child removed from the end has no slot left for the loop below to notice, though its
    // pixels may be in the picture, so a change of count alone asks for a remake.
    if (kids_.size() != kids.size()) {
        kids_.resize(kids.size());
        remake = true;
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Kid& k = kids_[i];
        std::size_t h = 0;
        const bool followed = signDrawing(*kids[i], h);
        followsAll_ = followsAll_ && followed;
        // The slot now belongs to another child, through an insertion, removal or reorder. The
        // picture only suffers if the former occupant was drawn into it; the newcomer starts
        // counting from 0.
        if (k.object != kids[i].get()) {
            remake = remake || k.inPicture;
            k = Kid{kids[i].get(), h, 0, false, {}};
            continue;
        }
        // A child that cannot be followed counts as changed on every frame. Otherwise the count
        // climbs by one per unchanged frame and stops at kSettleFrames, so it cannot overflow.
        if (!followed || h != k.signature) {
            k.signature = h;
            k.stillFor = 0;
        } else if (k.stillFor < kSettleFrames) {
            ++k.stillFor;
        }
        // True both ways: a child has settled but is not in the picture yet, or is in it and has
        // just changed.
        if ((k.stillFor >= kSettleFrames) != k.inPicture) remake = true;
    }
    return remake;
}

// Expects the still counts track has just updated, and an m that already includes this clip's own
// transform. On false there is no picture, and render falls back to plain drawing.
bool CompositedClip::makePicture(RenderContext& ctx, const Matrix& m, int screenW, int screenH) {
    Renderer& renderer = ctx.renderer();
    if (!picture_ || picture_->width != screenW || picture_->height != screenH) {
        picture_ = renderer.createTarget(screenW, screenH);
        if (!picture_) return false;
    }
    renderer.setTarget(picture_.get());
    renderer.clear({0, 0, 0, 255});
    const auto& kids = children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Kid& k = kids_[i];
        // Set to true only here, so it tells what the pixels really contain until the next remake.
        k.inPicture = k.stillFor >= kSettleFrames;
        if (!k.inPicture) continue;
        // A little wider than its bounds: outlined text reaches past its box.
        const Rect r = m.transformRect(kids[i]->getBounds(this));
        // Empty bounds stay empty: padding them would give an 8 by 8 box and draw the child in
        // areas it has nothing in.
        k.pixels = r.empty() ? r : Rect{r.x - 4, r.y - 4, r.width + 8, r.height + 8};
        kids[i]->render(ctx, m, 1);
    }
    renderer.setTarget(nullptr);
    renderer.setOpaque(picture_.get(), true);
    pictureMatrix_ = m;
    pictureW_ = screenW;
    pictureH_ = screenH;
    ++made_;
    return true;
}

std::vector<PixelRect> CompositedClip::movingAreas(const Matrix& m, int screenW, int screenH) const {
    std::vector<PixelRect> areas;
    // A moving group (a sky of drifting clouds) is taken part by part, each part's own
    // area: their union would be most of the screen.
    std::function<void(const DisplayObject&, int)> add = [&](const DisplayObject& o, int depth) {
        if (!o.visible) return;
        const Container* group = o.asContainer();
        // Levels 0 to 2 are split into parts; deeper groups are taken whole. So is a group with
        // drawing of its own, which its parts' areas would not cover.
        if (depth < 3 && group && group->numChildren() > 0 && o.contentBounds().empty()) {
            for (const auto& part : group->children()) add(*part, depth + 1);
            return;
        }
        const Rect r = m.transformRect(o.getBounds(this));
        if (r.empty()) return;
        // Filtering reaches a pixel past a picture's edge.
        const int left = std::max(0, int(std::floor(r.x)) - 2), top = std::max(0, int(std::floor(r.y)) - 2);
        // Bounds from 10.4 to 30.6 become 8 to 33: rounded outward to 10 and 31, then 2 more on
        // each side.
        const int right = std::min(screenW, int(std::ceil(r.x + r.width)) + 2);
        const int bottom = std::min(screenH, int(std::ceil(r.y + r.height)) + 2);
        // Something wholly off screen ends with right at or below left after the clamping and adds
        // no area.
        if (right > left && bottom > top) areas.push_back({left, top, right - left, bottom - top});
    };
    const auto& kids = children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!kids_[i].inPicture) add(*kids[i], 0);
    }
    // Overlapping areas become one, so nothing is drawn twice over itself.
    for (bool merged = true; merged;) {
        // The search starts over after each merge, because the grown rectangle may now reach one
        // already passed. Each merge removes an area, so the loop ends.
        merged = false;
        for (std::size_t i = 0; i < areas.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !merged; ++j) {
                if (!areas[i].overlaps(areas[j])) continue;
                const PixelRect a = areas[i], b = areas[j];
                const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
                const int right = std::max(a.x + a.width, b.x + b.width);
                const int bottom = std::max(a.y + a.height, b.y + b.height);
                areas[i] = {left, top, right - left, bottom - top};
                areas.erase(areas.begin() + std::ptrdiff_t(j));
                merged = true;
            }
        }
    }
    return areas;
}

void CompositedClip::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    composited_ = false;
    if (!visible || alpha <= 0) return;
    const Matrix m = parentMatrix * transform();
    Renderer& renderer = ctx.renderer();
    const int screenW = renderer.outputWidth(), screenH = renderer.outputHeight();
    // Runs even if this frame ends up drawn plainly, so the children go on settling.
    const bool remake = track(m, screenW, screenH);
    // Caches and particles of their own draw into pictures of their own, which clipping
    // would disturb: such a screen is drawn plainly.
    const bool anyStill =
        std::any_of(kids_.begin(), kids_.end(), [](const Kid& k) { return k.stillFor >= kSettleFrames; });
    // A faded screen shows what lies under it; a turned one would need a turned picture.
    const bool plain = parentAlpha * alpha < 1 || m.b != 0 || m.c != 0;
    // setClip(nullptr) comes last: it clears the clip and its result tells whether the renderer
    // can clip at all.
    if (!composite || plain || !followsAll_ || !anyStill || !renderer.setClip(nullptr)) {
        Clip::render(ctx, parentMatrix, parentAlpha);
        return;
    }
    if (remake && !makePicture(ctx, m, screenW, screenH)) {
        Clip::render(ctx, parentMatrix, parentAlpha);
        return;
    }
    std::vector<PixelRect> areas = movingAreas(m, screenW, screenH);
    double moving = 0;
    for (const PixelRect& a : areas) moving += double(a.width) * double(a.height);
    // The areas no longer overlap, so their sum is the true pixel count. On a 700 by 525 output
    // the limit is 220500 of 367500 pixels.
    if (moving > 0.6 * double(screenW) * double(screenH)) {
        // Mostly moving: copying the still picture first would only add to the cost.
        Clip::render(ctx, parentMatrix, parentAlpha);
        return;
    }
    ctx.drawImage(picture_.get(), Matrix{}, screenW, screenH, 1);
    const auto& kids = children();
    std::vector<Rect> reach(kids.size());
    // A moving group (a hundred confetti) is drawn part by part in each area, only the
    // parts that reach it.
    std::vector<std::vector<Rect>> partReach(kids.size());
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!kids[i]->visible) continue;
        // A child in the picture has not changed since it was made, so its stored box still holds;
        // a moving one is measured afresh.
        reach[i] = kids_[i].inPicture ? kids_[i].pixels : m.transformRect(kids[i]->getBounds(this));
        const Container* group = kids[i]->asContainer();
        // An empty partReach entry tells the drawing loop below to draw the child whole.
        if (kids_[i].inPicture || !group || group->numChildren() == 0 || !kids[i]->contentBounds().empty())
            continue;
        for (const auto& part : group->children())
            partReach[i].push_back(m.transformRect(part->getBounds(this)));
    }
    for (const PixelRect& area : areas) {
        renderer.setClip(&area);
        // Still children are drawn again here too: one may lie above a moving child and another
        // below it, and the flat picture cannot be split between them.
        for (std::size_t i = 0; i < kids.size(); ++i) {
            if (!kids[i]->visible || !overlaps(area, reach[i])) continue;
            if (partReach[i].empty()) {
                kids[i]->render(ctx, m, 1);
                continue;
            }
            if (kids[i]->alpha <= 0) continue;
            // The parts are drawn without going through the group's render, so its matrix and
            // alpha have to be applied here.
            const Matrix groupMatrix = m * kids[i]->transform();
            const auto& parts = kids[i]->asContainer()->children();
            for (std::size_t k = 0; k < parts.size(); ++k) {
                if (overlaps(area, partReach[i][k])) parts[k]->render(ctx, groupMatrix, kids[i]->alpha);
            }
        }
    }
    renderer.setClip(nullptr);
    composited_ = true;
}

}  // namespace pf
