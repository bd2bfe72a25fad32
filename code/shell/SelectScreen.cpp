/*
 * Play queues the level select, capturing root because applyPending destroys this screen before
 * the change runs.
 */
#include "code/shell/SelectScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void SelectScreen::setup() {
    root_.selectScreen() = view;
    onClick("playSelect", [this](pf::Event&) {
        root_.addAds();
        root_.screens().change([&root = root_] { root.showLevelSelect(); });
    });
    storeButton();
}

}  // namespace tractor
