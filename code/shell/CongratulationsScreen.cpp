#include "code/shell/CongratulationsScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void CongratulationsScreen::setup() {
    root_.congraScreen() = view;
    onClick("playAgain", [this](pf::Event&) {
        root_.screens().change([&root = root_] {
            // The title starts the music again from where it stopped.
            if (root.soundOn()) root.sound().silenceAll();
            root.showTitle(false);
        });
    });
    storeButton();
}

}  // namespace tractor
