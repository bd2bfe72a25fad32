#pragma once

#include <cstdint>
#include <vector>

namespace tractor {

/// The race's constants: the world's step and the tractors' drive values by truck type
/// (0-3 the player's four tractors, 4 and 5 the two opponents). Fixed for the program;
/// the race-sim lines of every level depend on each value here.
struct Tuning {
    /// One physics step per frame, seconds, and the solver's iterations per step.
    double timeStep = 1.0 / 30.0;
    int velocityIterations = 10;
    int positionIterations = 10;
    /// Opponents per race.
    int nrBoti = 2;
    /// Top wheel speed (rad/s) of the player's tractors, by type 0-3.
    std::vector<double> playerSpeed = {7.5, 8, 8.5, 9};
    /// Front and back suspension motors' maximum force (N), by type 0-5.
    std::vector<double> playerSuspensieFata = {12, 20, 11, 26, 20, 20};
    std::vector<double> playerSuspensieSpate = {12, 20, 15, 24, 20, 20};
    /// Opponents' top speeds by level: speedArray[level - 1] = {first, second}.
    std::vector<std::vector<double>> speedArray = {
        {6, 6.5},
        {6.5, 6},
        {7, 7.5},
        {7, 7.5},
        {7.5, 7},
        {7.5, 8},
        {7.5, 8},
        {7, 7.5},
        {9, 9.5},
        {9.5, 9},
        // Harvest: the rivals meet the same mines and crates as the player.
        {9, 9.4},
        {9.75, 10.15},
        {9, 9.4},
        {10.25, 10.65},
        {10.25, 10.65},
        {8.75, 9.15},
        {10.5, 10.9},
        {9.25, 9.65},
        {9, 9.4},
        {9.5, 9.9}};

    /// The two opponents' top speeds on level n: the course's own when its file names
    /// them, else the table's; a player's course without them gets the rivals of the first
    /// season's third level, a fair race for every tractor.
    std::vector<double> opponentSpeeds(std::uint32_t n) const;
};

}  // namespace tractor
