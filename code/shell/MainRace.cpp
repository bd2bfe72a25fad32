#include "code/race/Race.h"
#include "code/shell/Main.h"

namespace tractor {

// The race's set-up, main loop and teardown are the session's (RaceSession.cpp).

void Main::initiateGame(double level) {
    // The pieces at the edges are placed for the screen's unsafe edges as they are now.
    placeSafeArea();
    session_.begin(level);
}

double Main::raceLevel() const {
    return session_.race ? session_.race->currentLevel : progress_.currentLevel;
}

void Main::initiateEveryTime() {
    resetKeys();
    race()->initiateEveryTime(STAGEWIDTHScale(), STAGEHEIGHT);
    sound_->accIsPlaying = false;
    pauzaOn() = false;
    sound_->idleSndIsPlaying = false;
    goToGarage = false;
}

void Main::startRace() { session_.startRace(); }

void Main::Update(pf::Event&) { session_.frame(); }

void Main::resetLevel() { session_.end(); }

void Main::removeAllBodies(b2World& world) { Race::removeAllBodies(world); }

void Main::resetKeys() { controls_.resetKeys(); }

void Main::raceOver(const RaceEnd& end) {
    result = end.result == RaceEnd::Result::win ? "win" : "lost";
    showResults();
    sound_->stopEngineSounds();
}

}  // namespace tractor
