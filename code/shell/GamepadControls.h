#pragma once

#include <map>
#include <memory>

#include "code/hosts/GamepadHost.h"
#include "platform/display/FocusRing.h"
#include "platform/events/Gamepad.h"

namespace pf {
class Application;
}  // namespace pf

namespace tractor {

/// The gamepad: in a race it feeds the game's controls as the keys and pedals do (right
/// trigger or A accelerates, left trigger or B brakes, left stick or d-pad left / right
/// lifts / tips the front, Start pauses); on menus, the pause panel and the exit popup, the
/// d-pad and left stick move a focus ring over the buttons and A presses the focused one.
/// Back, and B away from the race, are the device's Back key. Every pad plugged in counts;
/// a pad pulled out lets go of what it held.
class GamepadControls {
public:
    GamepadControls(GamepadHost& host, pf::Application& app);

    /// Handler of the application's gamepad events.
    void onPad(pf::Event& e);
    pf::FocusRing& focusRing() { return ring_; }

    /// A trigger or stick past this far counts as pressed.
    static constexpr double kPressed = 0.5;

private:
    struct PadState {
        bool buttons[pf::Pad::BUTTON_COUNT] = {};
        double axes[pf::Pad::AXIS_COUNT] = {};
    };
    /// The four drive controls as all pads together hold them.
    struct Drive {
        bool up = false, down = false, left = false, right = false;
        bool operator==(const Drive&) const = default;
    };
    Drive held() const;
    /// A race is on screen, in its countdown or after it.
    bool raceOn() const;
    /// A race is on and neither paused nor under the exit popup.
    bool driving() const;
    /// The controls follow what the pads hold, where that changed since last time.
    void applyDrive();
    void menuButton(int button);
    void pressBack();

    GamepadHost& host_;
    pf::Application& app_;
    pf::FocusRing ring_;
    std::map<int, PadState> pads_;
    /// What the pads last held, so a control is only fed when a pad changed it: keys and
    /// pedals feeding the same control keep working beside a pad.
    Drive last_;
};

}  // namespace tractor
