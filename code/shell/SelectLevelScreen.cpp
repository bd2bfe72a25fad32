#include "code/shell/SelectLevelScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void SelectLevelScreen::setup() {
    root_.selectLevelScreen() = view;
    onClick("playSelectLvl", [this](pf::Event&) {
        root_.addAds();
        const double level = root_.boardLevel();
        // An empty Custom board, or a course whose file was refused, has nothing to race.
        if (level == 0) return;
        root_.screens().change([&root = root_, level] { root.initiateGame(level); });
    });
    storeButton();
}

}  // namespace tractor
