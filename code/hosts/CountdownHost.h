#pragma once

#include "code/hosts/HostAbove.h"
#include "platform/display/Container.h"

namespace tractor {

/// What the race's countdown clip may do to the game it runs in: start the race.
class CountdownHost {
public:
    virtual ~CountdownHost() = default;
    /// The countdown is over: controls apply and the race clock runs.
    virtual void startRace() = 0;

    /// The host a clip sits under, or nullptr when it is on none.
    static CountdownHost* of(const pf::DisplayObject& clip) { return hostAbove<CountdownHost>(clip); }
};

}  // namespace tractor
