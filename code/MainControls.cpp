#include "code/Main.h"
#include "code/race/Race.h"

namespace tractor {

void Main::keyPressed_handler(pf::Event& e) {
    auto* key = e.as<pf::KeyboardEvent>();
    if (!key) return;
    switch (key->keyCode) {
        case pf::Keyboard::UP: isUp = true; break;
        case pf::Keyboard::DOWN: isDown = true; break;
        case pf::Keyboard::RIGHT: isRight = true; break;
        case pf::Keyboard::LEFT: isLeft = true; break;
        case pf::Keyboard::SPACE: spacePress = true; break;
        // The keyboard's pause, as the pause button: from the end of the countdown, and
        // not under the exit popup.
        case pf::Keyboard::P:
            if (race && race->start && !exitScreenPop && stageFocus) doPause(e);
            break;
        default: break;
    }
}

void Main::keyReleased_handler(pf::Event& e) {
    auto* key = e.as<pf::KeyboardEvent>();
    if (!key) return;
    switch (key->keyCode) {
        case pf::Keyboard::UP: isUp = false; break;
        case pf::Keyboard::DOWN: isDown = false; break;
        case pf::Keyboard::RIGHT: isRight = false; break;
        case pf::Keyboard::LEFT: isLeft = false; break;
        case pf::Keyboard::SPACE: spacePress = false; break;
        // Latched for the rest of the run: the tractor takes no action on it anyway.
        case pf::Keyboard::CONTROL: controlPress = true; break;
        default: break;
    }
}

}  // namespace tractor
