#include "code/race/Race.h"
#include "code/shell/Main.h"

namespace tractor {

void Main::doPause(pf::Event&) {
    pf::DisplayObject* panel = childOf(interfata(), "chenarPauza");
    if (!pauzaOn()) {
        pauzaOn() = true;
        addAds();
        if (panel) panel->visible = true;
        session_.holdWhilePaused();
        if (soundOn()) sound_->silenceAll();
        // The frame rate stays at 30 and the engine flags keep their values, so resuming
        // can rebuild the loops from them. Show the panel at once, even between frames.
        redrawNow();
    } else {
        app_.setFrameRate(30);
        // The time spent paused does not count in the race.
        if (race()) race()->initialTime = clockMs();
        pauzaOn() = false;
        session_.holdWhilePaused();
        if (soundOn()) {
            sound_->playMusic();
            sound_->restartEngineLoops(true, GameSound::kIdleUnderAcc);
        }
        if (panel) panel->visible = false;
    }
}

void Main::processSound(pf::Event&) {
    if (auto* button = dynamic_cast<pf::Clip*>(childOf(interfata(), "soundBtn")))
        button->gotoAndStop(button->currentFrame() == 1 ? 2 : 1);
    sound_->switchSound();
}

}  // namespace tractor
