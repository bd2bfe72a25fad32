#include <utility>

#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/records/GhostCar.h"
#include "code/season/HarvestProgress.h"
#include "code/shell/CongratulationsScreen.h"
#include "code/shell/LostScreen.h"
#include "code/shell/Main.h"
#include "code/shell/WinScreen.h"
#include "platform/text/FormatText.h"

namespace tractor {

void Main::showResults() {
    resetLevel();
    // What the race that just ended left; nothing when no race ran.
    RaceOutcome outcome;
    outcome.level = raceLevel();
    outcome.won = result == "win";
    outcome.scored = race() && race()->scored;
    outcome.levelpoints = race() ? race()->report.levelpoints : 0;
    outcome.gameTime = race() ? race()->gameTime : 0;
    if (outcome.won && session_.ghostRecorder) outcome.run = session_.ghostRecorder->take();
    session_.ghostRecorder.reset();
    const double won = outcome.level;
    const double gameTime = outcome.gameTime;
    // Into the outbox before the progression's save, so the run is in the same write.
    offerWorldRun(won, outcome.won);
    const ProgressionStep step = progression_.apply(std::move(outcome));
    const std::string& screen = step.screen;
    if (screen == "Lost") {
        screens_.show(std::make_unique<LostScreen>(*this));
        setText(childOf(lostScreen(), "mesaj"), race() ? lostLine(*race()) : "");
        // The clock the race stopped at, and the course's best win to measure it by.
        setText(childOf(lostScreen(), "reached"),
                pf::formatText(words().tr("Time: %s"), {raceTime(gameTime)}));
        const auto best = records.bestTime(static_cast<int>(won));
        setText(childOf(lostScreen(), "best"), best
                                                   ? pf::formatText(words().tr("Best: %s"), {raceTime(*best)})
                                                   : std::string(words().tr("No best time yet")));
    } else if (screen == "Win") {
        goToGarage = step.goToGarage;
        screens_.show(std::make_unique<WinScreen>(*this));
        setText(childOf(winScreen(), "time"), raceTime(gameTime));
        showWinRecord(won, step.newRecord);
        showWorldRecords();
    } else {
        screens_.show(std::make_unique<CongratulationsScreen>(*this, screen));
        // The champion's picture is the tractor the last race was won with.
        if (auto* champion = dynamic_cast<pf::Clip*>(childOf(congraScreen(), "champion")))
            champion->gotoAndStop(static_cast<int>(currentCar()) + 1);
    }
    ads_->resultScreenAds();
    // What the player is most likely to race next, as the screen's buttons start it: this
    // course again, or the next.
    if (screen == "Lost") {
        prepareRacePictures(raceLevel(), true);
    } else if (screen == "Win" && LevelStore::isCustom(static_cast<std::uint32_t>(raceLevel()))) {
        if (const double next = nextCustomLevel(raceLevel())) prepareRacePictures(next, true);
    } else if (screen == "Win" && !goToGarage) {
        prepareRacePictures(
            HarvestProgress::isHarvestLevel(raceLevel()) ? harvest().currentLevel() : currentLevel(), true);
    } else {
        // The garage greeting a new tractor, or the title after the last course: the menu's
        // pictures went for the races', and loaded in the frame that shows them they would
        // cost it a hitch and hold the result screen's and theirs together at once.
        app_.renderContext().prepareImages("next screen",
                                           app_.library().artOf(screen == "Win" ? "Select" : "TitleScreen"));
    }
}

std::string Main::winScreenName() const { return progression_.winScreenName(raceLevel()); }

}  // namespace tractor
