#include "code/race/Race.h"
#include "code/shell/Main.h"

namespace tractor {

void Main::doPause(pf::Event&) {
    pf::DisplayObject* panel = childOf(interfata, "chenarPauza");
    if (!pauzaOn) {
        pauzaOn = true;
        addAds();
        if (panel) panel->visible = true;
        session_.holdWhilePaused();
        if (soundOn) silenceAll();
        // The frame rate stays at 30 and the engine flags keep their values, so resuming
        // can rebuild the loops from them. Show the panel at once, even between frames.
        redrawNow();
    } else {
        app_.setFrameRate(30);
        // The time spent paused does not count in the race.
        if (race) race->initialTime = clockMs();
        pauzaOn = false;
        session_.holdWhilePaused();
        if (soundOn) {
            playMusic();
            restartEngineLoops(true, kIdleUnderAcc);
        }
        if (panel) panel->visible = false;
    }
}

}  // namespace tractor
