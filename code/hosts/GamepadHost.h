#pragma once

#include "code/state/Controls.h"
#include "platform/events/Event.h"

namespace tractor {

/// What the gamepad may read and do in the game it plays: feed the controls, see where
/// the race stands, and pause it as the pause button does.
class GamepadHost {
public:
    virtual ~GamepadHost() = default;
    virtual Controls& controls() = 0;
    /// The race display is on screen: a race in its countdown or after it.
    virtual bool raceShown() const = 0;
    /// The countdown is over (the pause button is wired).
    virtual bool raceStarted() const = 0;
    /// The pause and exit-popup flags, and whether the game has the focus.
    virtual bool paused() const = 0;
    virtual bool exitAsked() const = 0;
    virtual bool focused() const = 0;
    /// The pause button's handler: pauses, or resumes when paused.
    virtual void doPause(pf::Event& e) = 0;
};

}  // namespace tractor
