/*
 * Hands the view to Main and routes yes and no to its exitYes and exitNo.
 */
#include "code/shell/ExitPopupScreen.h"

#include "code/shell/Main.h"

namespace tractor {

void ExitPopupScreen::setup() {
    root_.exitScreen() = view;
    onClick("yesBtn", [this](pf::Event&) { root_.exitYes(); });
    onClick("noBtn", [this](pf::Event&) { root_.exitNo(); });
}

}  // namespace tractor
