#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Container.h"

namespace pf {

/// A container for content that does not change: its children are drawn once into
/// square texture tiles at the scale they appear on screen, and each frame only the
/// tiles that are on screen are copied. Filling large polygons is what a software
/// renderer pays for; copying a texture costs a fraction of it.
///
/// Tiles are made lazily, when first seen, plus one tile ahead per frame when nothing
/// else had to be made; tiles that are long off screen are dropped beyond a budget.
/// Where the render context sets a time budget for tile making, a frame makes the missing
/// tiles nearest the screen's middle within it and shows clearColor where the others go;
/// the next frames make those.
/// A change of on-screen scale (a resize) drops every tile. Children whose drawing
/// changes after that need invalidate().
///
/// Tiles start out cleared to clearColor. Content should be opaque where it matters:
/// half-transparent pixels drawn over a transparent tile come out darker when the
/// tile is copied, so the backmost child should be an opaque backdrop.
///
/// Under a rotated or unevenly scaled transform the children are drawn directly.
class CachedContainer : public Container {
public:
    explicit CachedContainer(int tileSize = 512);

    Color clearColor{0, 0, 0, 0};
    /// Most tiles kept; 0 lets it follow the screen: three screens' worth.
    std::size_t maxTiles = 0;

    int tileSize() const { return tileSize_; }
    /// Forgets every tile (and the children's bounds), so the next frame redraws them.
    void invalidate();

    /// Tiles held now, and tiles drawn since creation (for tests and measurements).
    std::size_t tilesHeld() const { return tiles_.size(); }
    std::uint64_t tilesDrawn() const { return tilesDrawn_; }

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;

private:
    struct Tile {
        std::shared_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    using Key = std::pair<int, int>;  // column, row

    void measureChildren();
    bool drawTile(RenderContext& ctx, Key key);
    /// drawTile, its time counted against the frame's budget.
    bool makeTile(RenderContext& ctx, Key key);
    void evict(std::size_t budget);

    int tileSize_;
    double scale_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t tilesDrawn_ = 0;
    std::map<Key, Tile> tiles_;
    bool measured_ = false;
    Rect contentRect_;
    std::vector<Rect> childRects_;
};

}  // namespace pf
