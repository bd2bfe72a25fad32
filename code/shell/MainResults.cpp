#include <utility>

#include "code/courses/LevelStore.h"
#include "code/shell/CongratulationsScreen.h"
#include "code/shell/LostScreen.h"
#include "code/shell/Main.h"
#include "code/shell/WinScreen.h"
#include "code/race/Race.h"
#include "code/records/GhostCar.h"
#include "code/season/HarvestProgress.h"

namespace tractor {

void Main::showResults() {
    resetLevel();
    // What the race that just ended left; nothing when no race ran.
    RaceOutcome outcome;
    outcome.level = raceLevel();
    outcome.won = result == "win";
    outcome.scored = race && race->scored;
    outcome.levelpoints = race ? race->report.levelpoints : 0;
    outcome.gameTime = race ? race->gameTime : 0;
    if (outcome.won && session_.ghostRecorder) outcome.run = session_.ghostRecorder->take();
    session_.ghostRecorder.reset();
    const double won = outcome.level;
    const double gameTime = outcome.gameTime;
    const ProgressionStep step = progression_.apply(std::move(outcome));
    const std::string& screen = step.screen;
    if (screen == "Lost") {
        screens_.show(std::make_unique<LostScreen>(*this));
        setText(childOf(lostScreen, "mesaj"), race ? lostLine(*race) : "");
    } else if (screen == "Win") {
        goToGarage = step.goToGarage;
        screens_.show(std::make_unique<WinScreen>(*this));
        setText(childOf(winScreen, "time"), raceTime(gameTime));
        showWinRecord(won, step.newRecord);
    } else {
        screens_.show(std::make_unique<CongratulationsScreen>(*this, screen));
    }
    resultScreenAds();
    // What the player is most likely to race next, as the screen's buttons start it: this
    // course again, or the next.
    if (screen == "Lost") {
        prepareRacePictures(raceLevel(), true);
    } else if (screen == "Win" && LevelStore::isCustom(static_cast<std::uint32_t>(raceLevel()))) {
        if (const double next = nextCustomLevel(raceLevel())) prepareRacePictures(next, true);
    } else if (screen == "Win" && !goToGarage) {
        prepareRacePictures(HarvestProgress::isHarvestLevel(raceLevel()) ? harvest.currentLevel() : currentLevel, true);
    } else {
        // The garage greeting a new tractor, or the title after the last course: the menu's
        // pictures went for the races', and loaded in the frame that shows them they would
        // cost it a hitch and hold the result screen's and theirs together at once.
        app_.renderContext().prepareImages("next screen", app_.library().artOf(screen == "Win" ? "Select" : "TitleScreen"));
    }
}

std::string Main::winScreenName() const { return progression_.winScreenName(raceLevel()); }

}  // namespace tractor
