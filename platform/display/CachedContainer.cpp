#include "platform/display/CachedContainer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/display/RenderContext.h"

namespace pf {

namespace {

int floorDiv(double v, int size) { return static_cast<int>(std::floor(v / size)); }

}  // namespace

CachedContainer::CachedContainer(int tileSize) : tileSize_(std::max(16, tileSize)) {}

void CachedContainer::invalidate() {
    tiles_.clear();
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

bool CachedContainer::drawTile(RenderContext& ctx, Key key) {
    Renderer& renderer = ctx.renderer();
    std::shared_ptr<Texture> texture = renderer.createTarget(tileSize_, tileSize_);
    if (!texture) return false;
    renderer.setTarget(texture.get());
    renderer.clear(clearColor);
    const double left = double(key.first) * tileSize_, top = double(key.second) * tileSize_;
    // The tile's area in own coordinates, a pixel wider all round so edge pixels are whole.
    const Rect area{(left - 1) / scale_, (top - 1) / scale_, (tileSize_ + 2) / scale_, (tileSize_ + 2) / scale_};
    const Matrix toTile{scale_, 0, 0, scale_, -left, -top};
    const auto& kids = children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!childRects_[i].empty() && !childRects_[i].intersects(area)) continue;
        kids[i]->render(ctx, toTile, 1);
    }
    renderer.setTarget(nullptr);
    tiles_[key] = {std::move(texture), frame_};
    ++tilesDrawn_;
    return true;
}

bool CachedContainer::makeTile(RenderContext& ctx, Key key) {
    const auto start = std::chrono::steady_clock::now();
    const bool made = drawTile(ctx, key);
    ctx.tileMade(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return made;
}

void CachedContainer::evict(std::size_t budget) {
    while (tiles_.size() > budget) {
        auto oldest = tiles_.end();
        for (auto it = tiles_.begin(); it != tiles_.end(); ++it) {
            if (it->second.lastUsed == frame_) continue;
            if (oldest == tiles_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        if (oldest == tiles_.end()) return;
        tiles_.erase(oldest);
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
    if (std::fabs(s - scale_) > 1e-9 * s) {
        tiles_.clear();
        scale_ = s;
    }
    if (!measured_ || childRects_.size() != children().size()) {
        tiles_.clear();
        measureChildren();
    }
    if (contentRect_.empty()) return;
    ++frame_;

    // Tiles sit on whole screen pixels, so neighbours meet without seams.
    const double ox = std::round(m.tx), oy = std::round(m.ty);
    Renderer& renderer = ctx.renderer();
    const int screenW = renderer.outputWidth(), screenH = renderer.outputHeight();
    const int T = tileSize_;
    const int contentCol0 = floorDiv(contentRect_.x * s, T);
    const int contentCol1 = floorDiv((contentRect_.x + contentRect_.width) * s, T);
    const int contentRow0 = floorDiv(contentRect_.y * s, T);
    const int contentRow1 = floorDiv((contentRect_.y + contentRect_.height) * s, T);
    const int col0 = std::max(contentCol0, floorDiv(-ox, T));
    const int col1 = std::min(contentCol1, floorDiv(screenW - 1 - ox, T));
    const int row0 = std::max(contentRow0, floorDiv(-oy, T));
    const int row1 = std::min(contentRow1, floorDiv(screenH - 1 - oy, T));

    const double a = parentAlpha * alpha;
    // Tiles cleared to an opaque colour stay opaque whatever is drawn on them.
    const bool opaque = clearColor.a == 255;
    // The missing tiles nearest the middle of the screen are made first: what the frame's
    // budget leaves for the next frames lies towards the edges.
    std::vector<std::pair<double, Key>> missing;
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            if (tiles_.count({col, row})) continue;
            const double dx = ox + (col + 0.5) * T - screenW / 2.0, dy = oy + (row + 0.5) * T - screenH / 2.0;
            missing.push_back({dx * dx + dy * dy, {col, row}});
        }
    }
    std::sort(missing.begin(), missing.end());
    bool drewOne = false;
    for (const auto& [distance, key] : missing) {
        if (!ctx.mayMakeTile()) break;
        drewOne = makeTile(ctx, key) || drewOne;
    }
    for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
            const Key key{col, row};
            const double left = ox + double(col) * T, top = oy + double(row) * T;
            auto it = tiles_.find(key);
            if (it == tiles_.end()) {
                // Not made yet: the colour behind everything stands in for a frame or two.
                if (clearColor.a == 0) continue;
                Color c = clearColor;
                c.a = static_cast<std::uint8_t>(std::lround(c.a * std::clamp(a, 0.0, 1.0)));
                const auto l = float(left), t = float(top), r = float(left + T), b = float(top + T);
                renderer.drawGeometry(nullptr, {{l, t, c}, {r, t, c}, {r, b, c}, {l, b, c}}, {0, 1, 2, 0, 2, 3});
                continue;
            }
            it->second.lastUsed = frame_;
            const Matrix at{1, 0, 0, 1, left, top};
            renderer.setOpaque(it->second.texture.get(), opaque && a >= 1);
            ctx.drawImage(it->second.texture.get(), at, T, T, a);
        }
    }

    // One tile of the ring around the screen ahead of need, in frames that made none.
    if (!drewOne && col0 <= col1 && row0 <= row1 && ctx.mayMakeTile()) {
        for (int row = row0 - 1; row <= row1 + 1 && !drewOne; ++row) {
            for (int col = col0 - 1; col <= col1 + 1 && !drewOne; ++col) {
                if (row < contentRow0 || row > contentRow1 || col < contentCol0 || col > contentCol1) continue;
                if (tiles_.count({col, row})) continue;
                drewOne = makeTile(ctx, {col, row});
            }
        }
    }

    const std::size_t onScreen =
        col0 <= col1 && row0 <= row1 ? std::size_t(col1 - col0 + 1) * std::size_t(row1 - row0 + 1) : 1;
    evict(maxTiles ? maxTiles : 3 * (onScreen + 2 * std::size_t(col1 - col0 + row1 - row0 + 4)));
}

}  // namespace pf
