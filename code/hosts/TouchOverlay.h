#pragma once

#include "code/state/StageMetrics.h"

namespace tractor {

/// What the race's teardown may do to the touch overlay it set up: stop it listening for
/// touches on the stage, while the overlay is still on the display.
class TouchOverlay {
public:
    virtual ~TouchOverlay() = default;
    virtual void removeEvents() = 0;
    /// The screen changed shape mid-race: the pedals keep to the visible area's edges.
    virtual void layOut(const StageMetrics& metrics) = 0;
};

}  // namespace tractor
