#include "screens/counter.h"

#include "code/Main.h"

namespace tractor {

counter::counter() {
    addFrameScript(startFrame, [this] {
        stop();
        for (pf::Container* p = parent(); p; p = p->parent()) {
            if (auto* root = dynamic_cast<Main*>(p)) {
                root->startRace();
                return;
            }
        }
    });
}

}  // namespace tractor
