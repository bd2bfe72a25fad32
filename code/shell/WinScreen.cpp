/*
 * Next queues nextFromWin with root captured, since applyPending destroys this screen before
 * running it.
 */
#include "code/shell/WinScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void WinScreen::setup() {
    root_.winScreen() = view;
    onClick("nextLevel", [this](pf::Event&) {
        root_.addAds();
        root_.screens().change([&root = root_] { root.nextFromWin(); });
    });
    storeButton();
}

}  // namespace tractor
