/*
 * Works out how far the level must shift to bring the followed sprite back to the edge of a dead
 * zone, and dispatches that distance as an event. The constructor measures the background,
 * setStage turns the size into scroll bounds, and updateViewport tests stage positions against
 * them. A listener has to move the container, or the same shift is sent again next frame.
 */
#include "code/race/Viewport.h"

#include <cmath>

#include "code/race/ViewportScroll.h"

namespace tractor {

namespace {
// Every conversion to a whole pixel cuts the fraction toward zero.
std::int32_t cut(double v) { return static_cast<std::int32_t>(v); }
}  // namespace

Viewport::Viewport(const pf::Rect& viewRectangle, pf::Container* container, pf::DisplayObject* actor,
                   double stageWidth, double stageHeight, double stageOffset)
    : _viewRectangle(viewRectangle), _container(container), _actor(actor), _stageOffset(stageOffset) {
    if (_container) {
        for (const auto& child : _container->children()) {
            if (child->name != "graphics") continue;
            if (auto* g = dynamic_cast<pf::Container*>(child.get())) {
                if (auto* bg = g->getChildByName("bg")) _graphics = bg;
            }
        }
    }
    // Measured before setStage, which subtracts _gh from the stage width.
    if (_graphics) {
        _gh = std::floor(_graphics->width() * 2);
        _ge = std::floor(_graphics->height() * 2);
    }
    setStage(stageWidth, stageHeight, stageOffset);
}

void Viewport::setStage(double stageWidth, double stageHeight, double stageOffset) {
    _stageOffset = stageOffset;
    // With a stage 800 wide, _gh 3000 and offset 0, _wh is -2550: leftward scrolling stops once
    // the background's stage x is there or beyond.
    _wh = stageWidth - _gh + _stageOffset - 350;
    _he = stageHeight + 20;
}

void Viewport::updateViewport() {
    if (!_container || !_actor || !_graphics) return;
    const pf::Rect& r = _viewRectangle;
    graphicsPosition = _container->localToGlobal({_graphics->x, _graphics->y});
    actorPosition = _container->localToGlobal({_actor->x, _actor->y});
    actorX = cut(actorPosition.x);
    actorY = cut(actorPosition.y);
    x = 0;
    y = 0;
    const double edge = _stageOffset - 10;
    if (actorX < r.x && graphicsPosition.x < edge) x = cut(r.x - actorX);
    // If the zone ends at 500 and the actor is at 560, x is -60 and the level moves left.
    if (actorX > r.x + r.width && graphicsPosition.x > _wh) x = cut(r.x + r.width - actorX);
    // The top bound is built on the horizontal offset too, like the left one.
    if (actorY < r.y && graphicsPosition.y < edge) y = cut(r.y - actorY);
    if (actorY > r.y + r.height && _ge + graphicsPosition.y > _he) y = cut(r.y + r.height - actorY);
    if (x != 0 || y != 0) {
        ViewportScroll e(ViewportScroll::ON_SCROLL, false, x, y);
        dispatchEvent(e);
    }
}

}  // namespace tractor
