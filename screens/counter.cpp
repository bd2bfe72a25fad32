#include "screens/counter.h"

#include "code/CountdownHost.h"

namespace tractor {

counter::counter() {
    addFrameScript(startFrame, [this] {
        stop();
        if (CountdownHost* host = CountdownHost::of(*this)) host->startRace();
    });
}

}  // namespace tractor
