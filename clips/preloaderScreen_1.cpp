/*
 * Keeps the visible loading bar on the same frame as a hidden one, copying the frame number across
 * on every ENTER_FRAME.
 */
#include "clips/preloaderScreen_1.h"

namespace tractor {

preloaderScreen_1::preloaderScreen_1() {
    addFrameScript(1, [this] {
        if (auto* bar = child("preloaderBar")) bar->visible = false;
    });
    addEventListener(pf::EventType::ENTER_FRAME, this, &preloaderScreen_1::followBar);
}

void preloaderScreen_1::followBar(pf::Event&) {
    auto* bar = childAs<pf::Clip>("preloaderBar");
    auto* shown = childAs<pf::Clip>("loadingBar");
    // Seeks only when the frames differ.
    if (bar && shown && shown->currentFrame() != bar->currentFrame()) shown->gotoAndStop(bar->currentFrame());
}

}  // namespace tractor
