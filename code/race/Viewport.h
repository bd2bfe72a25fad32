#pragma once

#include <cstdint>

#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace tractor {

/// The race camera. Once a frame it compares the stage position of the followed sprite
/// with a dead-zone rectangle and, while the level's background still reaches beyond the
/// screen on that side, sends a ViewportScroll of whole pixels; the game moves the level
/// container by it. It moves nothing itself.
///
/// The dead zone, the container and the actor belong to the race; the viewport only
/// points at them and must not outlive them.
class Viewport : public pf::EventDispatcher {
public:
    /// The container's child named "graphics" must have a child `bg` (the level's
    /// background); without one the camera never scrolls.
    /// `stageOffset` is the visible area's left edge (StageMetrics::STAGEOFFSETTO0).
    Viewport(const pf::Rect& viewRectangle, pf::Container* container, pf::DisplayObject* actor,
             double stageWidth, double stageHeight, double stageOffset);

    /// The visible area changed: the bounds are worked out for its new width and left edge.
    void setStage(double stageWidth, double stageHeight, double stageOffset);

    /// One frame of the camera: sends at most one ViewportScroll.
    void updateViewport();

    /// The dead zone, in stage pixels; the caller's rectangle, read afresh every frame.
    const pf::Rect& _viewRectangle;
    pf::Container* _container;
    pf::DisplayObject* _actor;
    /// The visible area's left edge, design units.
    double _stageOffset;
    /// The level's background (`bg` of the "graphics" child).
    pf::DisplayObject* _graphics = nullptr;
    /// Twice the background's width and height, floored (level-clip units).
    double _gh = 0;
    double _ge = 0;
    /// Right and bottom bounds for the background's stage position.
    double _wh = 0;
    double _he = 0;

    pf::Point graphicsPosition;
    pf::Point actorPosition;
    std::int32_t actorX = 0;
    std::int32_t actorY = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace tractor
