#pragma once

#include "code/state/Progress.h"
#include "code/hosts/HostAbove.h"
#include "platform/display/Container.h"

namespace tractor {

/// What the garage may read and do in the game it is shown in: see which tractors are
/// unlocked and pick the current one.
class GarageHost {
public:
    virtual ~GarageHost() = default;
    virtual Progress& progress() = 0;

    /// The host a screen sits under, or nullptr when it is on none.
    static GarageHost* of(const pf::DisplayObject& screen) {
        return hostAbove<GarageHost>(screen);
    }
};

}  // namespace tractor
