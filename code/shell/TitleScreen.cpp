/*
 * Play queues a change of screen; the other buttons call the root within the click.
 */
#include "code/shell/TitleScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void TitleScreen::setup() {
    root_.titleScreen() = view;
    // The inner lambda captures root, not this: applyPending destroys the screen before running
    // it.
    onClick("playTitle",
            [this](pf::Event&) { root_.screens().change([&root = root_] { root.showInstructions(); }); });
    storeButton();
    onClick("ghostBtn", [this](pf::Event& e) { root_.toggleGhost(e); });
    onClick("settingsBtn", [this](pf::Event& e) { root_.openSettings(e); });
    onClick("offersBtn", [this](pf::Event& e) { root_.toggleOffers(e); });
    onClick("worldBtn", [this](pf::Event& e) { root_.toggleWorldRecords(e); });
}

}  // namespace tractor
