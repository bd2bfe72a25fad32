#pragma once

#include <functional>
#include <string>

#include "code/records/Ghost.h"
#include "code/records/Records.h"
#include "code/state/Progress.h"

namespace tractor {

/// What a race that has ended tells the progression.
struct RaceOutcome {
    /// The level raced (1 to 20; 11 to 20 are the Harvest's).
    double level = 1;
    bool won = false;
    /// The finish countdown ran out, first or not: the race's points count.
    bool scored = false;
    /// Points the race collected.
    double levelpoints = 0;
    /// The race clock at the result, milliseconds.
    double gameTime = 0;
    /// The player's run, offered to the records with a win.
    GhostRun run;
};

/// What the rules made of an outcome, for the screen that shows it.
struct ProgressionStep {
    /// "Win", "Lost", "Congratulations" or "HarvestCongratulations".
    std::string screen;
    /// A won time that beats an earlier best.
    bool newRecord = false;
    /// A tractor unlocked: the win screen's next button leads to the garage.
    bool goToGarage = false;
};

/// The rules a race outcome applies to the player's progress: points, the level and
/// tractor unlocks, the engine offers, the Harvest's season and the best times. Each
/// outcome that changes what is saved asks for one save, after all its changes.
class Progression {
public:
    /// `save` writes the progress and the records in one batch.
    Progression(Progress& progress, Records& records, std::function<void()> save)
        : progress_(progress), records_(records), save_(std::move(save)) {}

    /// Applies `outcome`, from the progress as it stands when the race ends.
    ProgressionStep apply(RaceOutcome outcome);

    /// Where a win of `level` leads from the progress as it stands: "Win", or the season's
    /// congratulations after its last course.
    std::string winScreenName(double level) const;

private:
    /// A win below a season's last course: the tenfold points, the unlocks and the offers.
    void advance(double level, double levelpoints, ProgressionStep& step);

    Progress& progress_;
    Records& records_;
    std::function<void()> save_;
};

}  // namespace tractor
