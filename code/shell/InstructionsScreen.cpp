/*
 * Play requests the banner, then changes to the garage.
 */
#include "code/shell/InstructionsScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void InstructionsScreen::setup() {
    root_.instructionScreen() = view;
    onClick("playInstr", [this](pf::Event&) {
        root_.addAds();
        // Captures the root alone, so it never touches this screen.
        root_.screens().change([&root = root_] { root.showSelect(); });
    });
    storeButton();
}

}  // namespace tractor
