#include "platform/display/LayeredClip.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DrawingSignature.h"
#include "platform/display/RenderContext.h"

namespace pf {

namespace {

bool emptyArea(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (emptyArea(a)) return b;
    if (emptyArea(b)) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width),
              bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

}  // namespace

std::size_t LayeredClip::layerChildren() const {
    return std::size_t(std::count_if(kids_.begin(), kids_.end(), [](const Kid& k) { return k.inLayer; }));
}

void LayeredClip::removedFromStage() {
    layer_.reset();
    current_ = false;
    kids_.clear();
    Clip::removedFromStage();
}

bool LayeredClip::track(const Matrix& m, int screenW, int screenH) {
    const auto& kids = children();
    bool remake = !current_ || m != layerMatrix_ || screenW != screenW_ || screenH != screenH_;
    if (kids_.size() != kids.size()) {
        kids_.assign(kids.size(), Kid{});
        remake = true;
    }
    // Screen pixels of the changing children drawn so far, in the children's order.
    std::vector<PixelRect> changing;
    // The changing children below every still one (the race's weather, all over the
    // screen) are drawn before the layer, so they cover nothing of it.
    bool below = true;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        Kid& k = kids_[i];
        const DisplayObject& kid = *kids[i];
        std::size_t h = 0;
        const bool followed = signDrawing(kid, h);
        if (k.object != &kid) {
            k = Kid{&kid, h, 0, k.inLayer, {}};
        } else if (!followed || h != k.signature) {
            k.signature = h;
            k.stillFor = 0;
        } else if (k.stillFor < kSettleFrames) {
            ++k.stillFor;
        }
        // A little wider than its bounds: outlined text reaches past its box, and filtering
        // a pixel past a picture's edge.
        const Rect r = kid.visible ? m.transformRect(kid.getBounds(this)) : Rect{};
        k.pixels = r.empty() ? PixelRect{}
                             : PixelRect{int(std::floor(r.x)) - 4, int(std::floor(r.y)) - 4,
                                         int(std::ceil(r.width)) + 9, int(std::ceil(r.height)) + 9};
        // A hidden child draws nothing, but its frames go on while it is hidden (a part made
        // ready ahead of showing): it is rendered each frame as it is, never into the layer.
        bool still = followed && kid.visible && k.stillFor >= kSettleFrames;
        below = below && !still;
        k.below = below;
        if (still && !emptyArea(k.pixels)) {
            for (const PixelRect& c : changing) {
                if (c.overlaps(k.pixels)) {
                    still = false;
                    break;
                }
            }
        }
        if (!still && !below && !emptyArea(k.pixels)) changing.push_back(k.pixels);
        if (still != k.inLayer) remake = true;
        k.inLayer = still;
    }
    return remake;
}

bool LayeredClip::makeLayer(RenderContext& ctx, const Matrix& m) {
    Renderer& renderer = ctx.renderer();
    const auto& kids = children();
    PixelRect area;
    for (const Kid& k : kids_) {
        if (k.inLayer) area = unite(area, k.pixels);
    }
    const int left = std::max(0, area.x), top = std::max(0, area.y);
    const int right = std::min(screenW_, area.x + area.width),
              bottom = std::min(screenH_, area.y + area.height);
    layerArea_ = {left, top, right - left, bottom - top};
    if (emptyArea(layerArea_)) {
        layer_.reset();
        return true;
    }
    ++made_;
    // The last layer's picture again where it is of the size (cleared: its pages are there
    // already, a fresh picture's are made as they are first drawn on, most of a millisecond
    // for a layer across a large screen), else a fresh one, which starts clear.
    if (layer_ && layer_->width == layerArea_.width && layer_->height == layerArea_.height) {
        renderer.setTarget(layer_.get());
        renderer.clear({0, 0, 0, 0});
    } else {
        layer_ = renderer.createTarget(layerArea_.width, layerArea_.height);
        if (!layer_) return false;
        renderer.setTarget(layer_.get());
    }
    const Matrix shifted = Matrix{1, 0, 0, 1, -double(left), -double(top)} * m;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (kids_[i].inLayer) kids[i]->render(ctx, shifted, 1);
    }
    renderer.setTarget(nullptr);
    renderer.setLayer(layer_.get());
    return true;
}

void LayeredClip::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    drewLayer_ = false;
    if (!visible || alpha <= 0) return;
    const Matrix m = parentMatrix * transform();
    Renderer& renderer = ctx.renderer();
    // A faded screen would need a faded layer, a turned one a turned layer.
    if (!layered || !renderer.keepsLayers() || parentAlpha * alpha < 1 || m.b != 0 || m.c != 0) {
        layer_.reset();
        current_ = false;
        kids_.clear();
        Clip::render(ctx, parentMatrix, parentAlpha);
        return;
    }
    const int screenW = renderer.outputWidth(), screenH = renderer.outputHeight();
    const bool remake = track(m, screenW, screenH);
    if (remake) {
        screenW_ = screenW, screenH_ = screenH;
        layerMatrix_ = m;
        current_ = makeLayer(ctx, m);
        if (!current_) {
            layer_.reset();
            kids_.clear();
            Clip::render(ctx, parentMatrix, parentAlpha);
            return;
        }
    }
    const auto& kids = children();
    std::size_t i = 0;
    for (; i < kids.size() && kids_[i].below; ++i) kids[i]->render(ctx, m, 1);
    if (layer_) {
        ctx.drawImage(layer_.get(), Matrix{1, 0, 0, 1, double(layerArea_.x), double(layerArea_.y)},
                      layerArea_.width, layerArea_.height, 1);
        drewLayer_ = true;
    }
    for (; i < kids.size(); ++i) {
        if (!kids_[i].inLayer) kids[i]->render(ctx, m, 1);
    }
}

}  // namespace pf
