/*
 * Hides the loading bar from a frame script, if that child exists.
 */
#include "clips/preloaderScreen_1.h"

namespace tractor {

preloaderScreen_1::preloaderScreen_1() {
    addFrameScript(1, [this] {
        if (auto* bar = child("preloaderBar")) bar->visible = false;
    });
}

}  // namespace tractor
