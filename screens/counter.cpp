#include "screens/counter.h"

#include "code/Main.h"

namespace tractor {

counter::counter() {
    addFrameScript(startFrame, [this] {
        stop();
        if (Main* root = Main::enclosing(*this)) root->startRace();
    });
}

}  // namespace tractor
