#include "code/Main.h"

namespace tractor {

void Main::doPause(pf::Event&) {
    pf::DisplayObject* panel = childOf(interfata, "chenarPauza");
    if (!pauzaOn) {
        pauzaOn = true;
        // The banner request (addAds) comes here.
        if (panel) panel->visible = true;
        // With sound on, the music stops (stopMusic) and all sounds with it here.
        // The frame rate stays at 30 and the engine flags keep their values, so resuming
        // can rebuild the loops from them. Show the panel at once, even between frames.
        app_.requestRedraw();
    } else {
        app_.setFrameRate(30);
        // The time spent paused does not count in the race.
        initialTime = clockMs();
        pauzaOn = false;
        // With sound on, the music and the engine loops come back here: the idle loop
        // (10 ms, 99999 loops, 0.8), and while accIsPlaying the accelerate loop (10 ms,
        // 99999 loops, 0.3) with the idle loop ducked to 0.01 when idleSndIsPlaying.
        if (panel) panel->visible = false;
    }
}

}  // namespace tractor
