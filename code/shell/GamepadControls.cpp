/*
 * Turns gamepad events into driving controls or menu navigation, depending on whether a race is
 * up, unpaused and with no exit question over it. onPad records each button and axis in that pad's
 * entry of pads_, held() merges the entries into one Drive, and applyDrive passes on what differs
 * from last_. Outside driving, presses and stick pushes move or press the focus ring through
 * menuButton, while Back is replayed as a keyboard key.
 */
#include "code/shell/GamepadControls.h"

#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace tractor {

using pf::Pad::Axis;
using pf::Pad::Button;

GamepadControls::GamepadControls(GamepadHost& host, pf::Application& app)
    : host_(host), app_(app), ring_(app.stage()) {
    // The buttons that lead on, so that pressing A again and again plays through.
    ring_.preferFirst({"playTitle", "playInstr", "playSelect", "playSelectLvl", "nextLevel", "restart",
                       "playAgain", "resumeBtn", "noBtn"});
    // While driving the d-pad tilts: no ring over the race display.
    ring_.setWanted([this] { return !driving(); });
}

// A control counts as held while at least one pad holds it by button, trigger or stick, so letting
// go on one pad does not release what another still holds.
GamepadControls::Drive GamepadControls::held() const {
    Drive d;
    for (const auto& [id, p] : pads_) {
        d.up = d.up || p.buttons[Button::A] || p.axes[Axis::TRIGGERRIGHT] > kPressed;
        d.down = d.down || p.buttons[Button::B] || p.axes[Axis::TRIGGERLEFT] > kPressed;
        d.left = d.left || p.buttons[Button::DPAD_LEFT] || p.axes[Axis::LEFTX] < -kPressed;
        d.right = d.right || p.buttons[Button::DPAD_RIGHT] || p.axes[Axis::LEFTX] > kPressed;
    }
    return d;
}

bool GamepadControls::raceOn() const { return host_.raceShown(); }

bool GamepadControls::driving() const { return raceOn() && !host_.paused() && !host_.exitAsked(); }

void GamepadControls::applyDrive() {
    const Drive now = held();
    // Sending changes alone means an event that alters no drive control leaves the flags in
    // Controls as other input set them.
    if (now == last_) return;
    Controls& controls = host_.controls();
    if (now.up != last_.up) controls.hold(Control::up, now.up);
    if (now.down != last_.down) controls.hold(Control::down, now.down);
    if (now.left != last_.left) controls.hold(Control::left, now.left);
    if (now.right != last_.right) controls.hold(Control::right, now.right);
    last_ = now;
}

// Sends a full key press, down then up, through the application's own input handling, so Back on a
// pad takes the keyboard's path.
void GamepadControls::pressBack() {
    pf::InputEvent down{pf::InputEvent::Kind::KeyDown};
    down.keyCode = pf::Keyboard::BACK;
    app_.handleInput(down);
    pf::InputEvent up{pf::InputEvent::Kind::KeyUp};
    up.keyCode = pf::Keyboard::BACK;
    app_.handleInput(up);
}

void GamepadControls::menuButton(int button) {
    switch (button) {
        case Button::DPAD_UP:
            ring_.move(0, -1);
            break;
        case Button::DPAD_DOWN:
            ring_.move(0, 1);
            break;
        case Button::DPAD_LEFT:
            ring_.move(-1, 0);
            break;
        case Button::DPAD_RIGHT:
            ring_.move(1, 0);
            break;
        case Button::A:
            // The first press shows where the focus is; the next one presses.
            if (!ring_.shown() || !ring_.focused()) {
                ring_.move(0, 0);
            } else {
                ring_.press();
            }
            break;
        case Button::B:
            pressBack();
            break;
        default:
            break;
    }
}

void GamepadControls::onPad(pf::Event& e) {
    auto* pad = e.as<pf::GamepadEvent>();
    if (!pad) return;
    if (e.type == pf::EventType::PAD_REMOVED) {
        pads_.erase(pad->pad);
        // With its entry erased, held() no longer counts the pad, so a control it alone was
        // holding is released rather than left on.
        if (raceOn()) applyDrive();
        last_ = held();
        return;
    }
    if (e.type == pf::EventType::PAD_ADDED) {
        // Indexing is enough to create the entry.
        pads_[pad->pad];
        return;
    }
    PadState& state = pads_[pad->pad];
    bool pressed = false;
    // A stick pushed past the threshold acts on menus like a d-pad press.
    int stickMove = -1;
    if (e.type == pf::EventType::PAD_AXIS) {
        if (pad->control < 0 || pad->control >= pf::Pad::AXIS_COUNT) return;
        double& axis = state.axes[pad->control];
        const double was = axis;
        axis = pad->value;
        if (pad->control == Axis::LEFTX || pad->control == Axis::LEFTY) {
            const bool horizontal = pad->control == Axis::LEFTX;
            // Compares old and new values so that one push gives one move: going from 0 to beyond
            // -kPressed on LEFTX yields DPAD_LEFT, and pushing further yields nothing until the
            // stick has come back inside the threshold.
            if (was > -kPressed && axis <= -kPressed)
                stickMove = horizontal ? Button::DPAD_LEFT : Button::DPAD_UP;
            if (was < kPressed && axis >= kPressed)
                stickMove = horizontal ? Button::DPAD_RIGHT : Button::DPAD_DOWN;
        }
    } else {
        if (pad->control < 0 || pad->control >= pf::Pad::BUTTON_COUNT) return;
        pressed = e.type == pf::EventType::PAD_DOWN;
        // A repeated report of the stored state stops here, so one press cannot act twice.
        if (state.buttons[pad->control] == pressed) return;
        state.buttons[pad->control] = pressed;
    }
    // This also runs while the race is paused, so a pedal let go under the pause panel does not
    // stay held.
    if (raceOn()) {
        applyDrive();
    } else {
        // The race set-up clears the flags; a pad held from the menus drives once it is
        // pressed again, as a held key does.
        last_ = held();
    }
    if (driving()) {
        // Releases and axis changes have already had their effect through applyDrive.
        if (!pressed) return;
        if (pad->control == Button::START && host_.raceStarted()) {
            host_.doPause(e);
            // The pause panel is a menu: the ring shows where A would press.
            ring_.show();
        } else if (pad->control == Button::BACK) {
            pressBack();
        }
        return;
    }
    // Start that does not meet the conditions below reaches menuButton, which ignores it.
    if (stickMove >= 0) {
        menuButton(stickMove);
    } else if (pressed && pad->control == Button::START && raceOn() && host_.paused() && host_.focused() &&
               host_.raceStarted() && !host_.exitAsked()) {
        host_.doPause(e);
    } else if (pressed && pad->control == Button::BACK) {
        pressBack();
    } else if (pressed) {
        menuButton(pad->control);
    }
}

}  // namespace tractor
