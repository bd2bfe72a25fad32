#pragma once

#include "code/state/Progress.h"
#include "code/hosts/HostAbove.h"
#include "platform/display/Container.h"

namespace tractor {

/// What the level select screen may read and do in the game it is shown in: see which
/// levels of each season are unlocked and race one.
class LevelSelectHost {
public:
    virtual ~LevelSelectHost() = default;
    /// Sets up and starts a race of the level (1-10, or a Harvest course 11-20).
    virtual void initiateGame(double level) = 0;
    virtual const Progress& progress() const = 0;

    /// The host a screen sits under, or nullptr when it is on none.
    static LevelSelectHost* of(const pf::DisplayObject& screen) {
        return hostAbove<LevelSelectHost>(screen);
    }
};

}  // namespace tractor
