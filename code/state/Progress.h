#pragma once

#include <string>
#include <vector>

#include "code/season/HarvestProgress.h"
#include "platform/backend/Store.h"

namespace tractor {

/// Where the player stands: the level and tractor chosen, what is unlocked and the
/// points. One per game, owned by the root clip; the garage and the level select see it
/// through their hosts. The values of `saved` survive the run: addTo puts them into a
/// save's batch and load reads them back at start-up; the price tables are set once at
/// start-up and never saved.
class Progress {
public:
    double currentLevel = 1;
    double currentCar = 0;
    double selectableLevel = 1;
    double totalLevels = 10;
    double selectableCar = 1;
    double totalPoints = 0;
    /// Engine state per tractor: 1 not offered, 2 offered, 3 fitted.
    std::vector<double> upgrades;
    /// The level at which each tractor is unlocked, and each engine's price in points.
    std::vector<double> pretMasini;
    std::vector<double> pretMotor;
    /// The second season: its unlocked and current courses, saved under keys of its own
    /// beside the values of `saved`, which keep to the first season.
    HarvestProgress harvest;

    /// A saved value: its key in the store, the field it is read into and the whole
    /// numbers play produces for it. A stored value outside [lowest, highest] is not ours
    /// and leaves the field's default.
    struct Saved {
        const char* key;
        double Progress::*value;
        int lowest;
        int highest;
    };
    /// Every saved value, in the order of writing and reading. A new saved value is one
    /// more line here: it then joins every save's batch (one write, so a kill mid-save
    /// leaves the whole old set or the whole new one) and every load.
    static constexpr Saved saved[] = {
        {"currentLevel", &Progress::currentLevel, 1, 10},
        {"selectableLevel", &Progress::selectableLevel, 1, 10},
        {"currentCar", &Progress::currentCar, 0, 3},
        {"selectableCar", &Progress::selectableCar, 1, 4},
    };
    /// The keys of `saved`, in its order.
    static std::vector<std::string> saveData();

    /// Puts every saved value and the Harvest's into a save's batch, as 32-bit integers cut
    /// toward zero.
    void addTo(pf::StoreBatch& batch) const;
    /// Reads every saved value the store holds in range over its default (the value the
    /// field has when called), then makes the loaded values agree with each other; then the
    /// Harvest's.
    void load(pf::Store& store);
};

}  // namespace tractor
