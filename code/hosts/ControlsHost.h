#pragma once

#include "code/hosts/HostAbove.h"
#include "code/state/Controls.h"
#include "platform/display/Container.h"

namespace tractor {

/// What a control source shown in the game (the race's touch overlay) may reach: the
/// game's controls, which it feeds.
class ControlsHost {
public:
    virtual ~ControlsHost() = default;
    virtual Controls& controls() = 0;

    /// The host a clip sits under, or nullptr when it is on none.
    static ControlsHost* of(const pf::DisplayObject& clip) { return hostAbove<ControlsHost>(clip); }
};

}  // namespace tractor
