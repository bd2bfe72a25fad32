#pragma once

#include "platform/display/Container.h"

namespace tractor {

/// What the level select screen may do to the game it is shown in: race a level.
class LevelSelectHost {
public:
    virtual ~LevelSelectHost() = default;
    /// Sets up and starts a race of the level (1-10).
    virtual void initiateGame(double level) = 0;

    /// The host a screen sits under, or nullptr when it is on none.
    static LevelSelectHost* of(const pf::DisplayObject& screen) {
        for (pf::Container* p = screen.parent(); p; p = p->parent()) {
            if (auto* host = dynamic_cast<LevelSelectHost*>(p)) return host;
        }
        return nullptr;
    }
};

}  // namespace tractor
