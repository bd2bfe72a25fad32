#pragma once

#include <vector>

namespace tractor {

/// Where the player stands: the level and tractor chosen, what is unlocked and the
/// points. currentLevel, selectableLevel, selectableCar and currentCar are saved (Main's
/// Save and Load); the price tables are set once at start-up.
struct Progress {
    static inline double currentLevel = 1;
    static inline double currentCar = 0;
    static inline double selectableLevel = 1;
    static inline double totalLevels = 10;
    static inline double selectableCar = 1;
    static inline double totalPoints = 0;
    /// Engine state per tractor: 1 not offered, 2 offered, 3 fitted.
    static inline std::vector<double> upgrades;
    /// The level at which each tractor is unlocked, and each engine's price in points.
    static inline std::vector<double> pretMasini;
    static inline std::vector<double> pretMotor;
};

}  // namespace tractor
