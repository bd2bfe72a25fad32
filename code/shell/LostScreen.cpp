/*
 * Restart requests the banner, then sets up the same level.
 */
#include "code/shell/LostScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void LostScreen::setup() {
    root_.lostScreen() = view;
    onClick("restart", [this](pf::Event&) {
        root_.addAds();
        // raceLevel() is read when the change runs, not at the click.
        root_.screens().change([&root = root_] { root.initiateGame(root.raceLevel()); });
    });
    storeButton();
}

}  // namespace tractor
