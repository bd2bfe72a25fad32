#pragma once

#include <vector>

#include "code/hosts/HostAbove.h"
#include "code/state/Progress.h"
#include "platform/display/Container.h"

namespace tractor {

/// What the garage may read and do in the game it is shown in: see which tractors are
/// unlocked and pick the current one.
class GarageHost {
public:
    virtual ~GarageHost() = default;
    virtual Progress& progress() = 0;
    /// How tractor k (0-3) compares with the other three, from the race's own tuning: one
    /// count of pips (1 to 5) for each of the garage's stats, in the order kStatNames gives
    /// (the best of the four 5, the least 1). Empty when the game cannot tell.
    virtual std::vector<int> statPips(int tractor) {
        (void)tractor;
        return {};
    }
    /// The garage's stats, by the names of their rows on the screen.
    static constexpr const char* kStatNames[] = {"speed", "grip", "weight"};

    /// The host a screen sits under, or nullptr when it is on none.
    static GarageHost* of(const pf::DisplayObject& screen) { return hostAbove<GarageHost>(screen); }
};

}  // namespace tractor
