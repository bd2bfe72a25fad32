#include "code/state/Progression.h"

#include <cstddef>
#include <utility>

#include "code/courses/LevelStore.h"
#include "code/season/HarvestProgress.h"

namespace tractor {

std::string Progression::winScreenName(double level) const {
    // A player's course is a race of its own: no season ends on it.
    if (LevelStore::isCustom(static_cast<std::uint32_t>(level))) return "Win";
    if (HarvestProgress::isHarvestLevel(level))
        return level == HarvestProgress::kLastLevel ? "HarvestCongratulations" : "Win";
    return progress_.currentLevel == progress_.totalLevels ? "Congratulations" : "Win";
}

ProgressionStep Progression::apply(RaceOutcome outcome) {
    ProgressionStep step;
    // Every finish counts the race's points once; a wreck or a spike counts none.
    if (outcome.scored) progress_.totalPoints += outcome.levelpoints;
    if (!outcome.won) {
        step.screen = "Lost";
        return step;
    }
    step.screen = winScreenName(outcome.level);
    step.newRecord =
        records_.offer(static_cast<int>(outcome.level), outcome.gameTime, std::move(outcome.run));
    if (LevelStore::isCustom(static_cast<std::uint32_t>(outcome.level))) {
        // Only its record moves: neither season's levels nor the tractors.
    } else if (step.screen == "Win") {
        advance(outcome.level, outcome.levelpoints, step);
    } else if (!HarvestProgress::isHarvestLevel(outcome.level)) {
        // The first season won: the second opens.
        progress_.harvest.openSeason();
    }
    if (save_) save_();
    return step;
}

void Progression::advance(double level, double levelpoints, ProgressionStep& step) {
    Progress& p = progress_;
    p.totalPoints += levelpoints * 10;
    if (HarvestProgress::isHarvestLevel(level)) {
        // The Harvest follows the same rules with values of its own; the first season's
        // stay as they are while it is raced.
        p.harvest.win(level);
    } else {
        if (p.selectableLevel < p.totalLevels && p.selectableLevel == p.currentLevel) p.selectableLevel += 1;
        if (p.currentLevel < p.totalLevels) p.currentLevel += 1;
        const auto next = static_cast<std::size_t>(p.selectableCar);
        if (p.selectableCar < 4 && next < p.pretMasini.size() && p.currentLevel == p.pretMasini[next]) {
            p.currentCar = p.selectableCar;
            p.selectableCar += 1;
            step.goToGarage = true;
        }
    }
    // Counted after a possible unlock, so a new tractor's engine can be offered at once.
    for (std::size_t k = 0; k < static_cast<std::size_t>(p.selectableCar) && k < p.upgrades.size(); ++k) {
        if (p.upgrades[k] != 3 && k < p.pretMotor.size() && p.totalPoints >= p.pretMotor[k])
            p.upgrades[k] = 2;
    }
}

}  // namespace tractor
