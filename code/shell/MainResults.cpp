#include <cstddef>

#include "code/shell/Main.h"
#include "code/race/Race.h"
#include "code/season/HarvestProgress.h"

namespace tractor {

void Main::showResults() {
    resetLevel();
    // What the race that just ended left; nothing when no race ran.
    const double levelpoints = race ? race->report.levelpoints : 0;
    const double gameTime = race ? race->gameTime : 0;
    const std::string mesaj = race ? race->mesaj : "";
    const std::string screen = result == "win" ? winScreenName() : "Lost";
    if (result == "win") {
        const double won = raceLevel();
        const bool newRecord = keepRecord(won);
        // The Harvest follows the same rules with values of its own; the first season's
        // stay as they are while it is raced.
        const bool harvestRace = HarvestProgress::isHarvestLevel(won);
        if (screen != "Win") {
            congraScreen = addStage(screen);
            wireClick(congraScreen, "playAgain", true);
            wireClick(congraScreen, "moreg", true);
            // The first season won: the second opens.
            if (!harvestRace) harvest.openSeason();
        } else {
            totalPoints += levelpoints * 10;
            winScreen = addStage("Win");
            wireClick(winScreen, "nextLevel", true);
            wireClick(winScreen, "moreg", true);
            setText(childOf(winScreen, "time"), raceTime(gameTime));
            showWinRecord(won, newRecord);

            if (harvestRace) {
                harvest.win(won);
            } else {
                if (selectableLevel < totalLevels && selectableLevel == currentLevel) selectableLevel += 1;
                if (currentLevel < totalLevels) currentLevel += 1;

                const auto next = static_cast<std::size_t>(selectableCar);
                if (selectableCar < 4 && next < pretMasini.size() && currentLevel == pretMasini[next]) {
                    currentCar = selectableCar;
                    selectableCar += 1;
                    goToGarage = true;
                }
            }
            // Counted after a possible unlock, so a new tractor's engine can be offered at once.
            for (std::size_t k = 0; k < static_cast<std::size_t>(selectableCar) && k < upgrades.size(); ++k) {
                if (upgrades[k] != 3 && k < pretMotor.size() && totalPoints >= pretMotor[k]) upgrades[k] = 2;
            }
        }
        Save();
    } else {
        lostScreen = addStage("Lost");
        wireClick(lostScreen, "restart", true);
        wireClick(lostScreen, "moreg", true);
        setText(childOf(lostScreen, "mesaj"), mesaj);
    }
    resultScreenAds();
    // What the player is most likely to race next, as the screen's buttons start it: this
    // course again, or the next.
    if (screen == "Lost") {
        prepareRacePictures(raceLevel(), true);
    } else if (screen == "Win" && !goToGarage) {
        prepareRacePictures(HarvestProgress::isHarvestLevel(raceLevel()) ? harvest.currentLevel() : currentLevel, true);
    } else {
        // The garage greeting a new tractor, or the title after the last course: the menu's
        // pictures went for the races', and loaded in the frame that shows them they would
        // cost it a hitch and hold the result screen's and theirs together at once.
        app_.renderContext().prepareImages("next screen", app_.library().artOf(screen == "Win" ? "Select" : "TitleScreen"));
    }
}

std::string Main::winScreenName() const {
    const double won = raceLevel();
    if (HarvestProgress::isHarvestLevel(won))
        return won == HarvestProgress::kLastLevel ? "HarvestCongratulations" : "Win";
    return currentLevel == totalLevels ? "Congratulations" : "Win";
}

}  // namespace tractor
