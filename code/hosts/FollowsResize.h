#pragma once

namespace tractor {

/// A clip that keeps its own place against the screen's edges (the promotion panel, which
/// lives across screens): the game asks it to lay itself out again after every resize, once
/// the stage metrics are worked out anew.
class FollowsResize {
public:
    virtual ~FollowsResize() = default;
    virtual void layOut() = 0;
};

}  // namespace tractor
