#pragma once

#include "code/state/Progress.h"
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
        for (pf::Container* p = screen.parent(); p; p = p->parent()) {
            if (auto* host = dynamic_cast<GarageHost*>(p)) return host;
        }
        return nullptr;
    }
};

}  // namespace tractor
