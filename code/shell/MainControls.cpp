#include "code/race/Race.h"
#include "code/shell/Main.h"

namespace tractor {

void Main::keyPressed_handler(pf::Event& e) {
    auto* key = e.as<pf::KeyboardEvent>();
    if (!key) return;
    switch (key->keyCode) {
        case pf::Keyboard::UP:
            controls_.hold(Control::up, true);
            break;
        case pf::Keyboard::DOWN:
            controls_.hold(Control::down, true);
            break;
        case pf::Keyboard::RIGHT:
            controls_.hold(Control::right, true);
            break;
        case pf::Keyboard::LEFT:
            controls_.hold(Control::left, true);
            break;
        case pf::Keyboard::SPACE:
            controls_.hold(Control::space, true);
            break;
        // The keyboard's pause, as the pause button: from the end of the countdown, and
        // not under the exit popup.
        case pf::Keyboard::P:
            if (race() && race()->start && !exitScreenPop() && stageFocus()) doPause(e);
            break;
        default:
            break;
    }
}

void Main::keyReleased_handler(pf::Event& e) {
    auto* key = e.as<pf::KeyboardEvent>();
    if (!key) return;
    switch (key->keyCode) {
        case pf::Keyboard::UP:
            controls_.hold(Control::up, false);
            break;
        case pf::Keyboard::DOWN:
            controls_.hold(Control::down, false);
            break;
        case pf::Keyboard::RIGHT:
            controls_.hold(Control::right, false);
            break;
        case pf::Keyboard::LEFT:
            controls_.hold(Control::left, false);
            break;
        case pf::Keyboard::SPACE:
            controls_.hold(Control::space, false);
            break;
        // Latched for the rest of the run: the tractor takes no action on it anyway.
        case pf::Keyboard::CONTROL:
            controls_.hold(Control::control, true);
            break;
        default:
            break;
    }
}

}  // namespace tractor
