#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "code/race/RunControls.h"

namespace tractor {
class Controls;
class Race;
}  // namespace tractor

namespace tractor::racesim {

/// Who drives the player's tractor.
enum class Policy {
    idle,        ///< nobody: no control is ever pressed
    accelerate,  ///< the accelerator held from start to end
    reference,   ///< the reference driver
};

std::optional<Policy> parsePolicy(const std::string& name);
const char* policyName(Policy policy);

struct RaceSetup {
    int level = 1;
    int car = 0;
    Policy policy = Policy::reference;
    /// The run ends, unfinished, when the race clock reaches this.
    double maxSeconds = 300;
    /// The course file raced under `level`, named in the line instead of the level.
    std::string course;
    /// The asset directory whose library.xml is read.
    std::string assetDir;
    /// With the reference driver: the share of frames (in tens of per cent, 10 to 100) on
    /// which its accelerator may be down, the first of every ten frames first. A lower share
    /// races like a careful player who eases off; the medal targets are measured with it.
    int throttlePercent = 100;
    /// Called after every frame of the race while it runs (for traces).
    std::function<void(const Race& race, const Controls& controls, long frame)> observe;
};

struct RaceOutcome {
    /// "win", "lost" or "unfinished"; "error" when the race could not be run.
    std::string result = "unfinished";
    /// The finishing position once the player has crossed the line; 0 otherwise.
    int position = 0;
    /// The lost screen's message.
    std::string reason;
    /// Race clock (ms) when each chassis first touched the finish line.
    std::optional<double> playerMs;
    std::array<std::optional<double>, 2> opponentMs;
    /// Frames run from the race's set-up to its end.
    long frames = 0;
    /// The race clock when the run ended, ms.
    double endMs = 0;
    /// Frames in which the centre of some tractor's wheel lay inside a plank: a wheel
    /// gone through the course.
    int sunk = 0;
    /// Frames in which the player's tractor, rolling on level ground, lost more than
    /// 1 m/s of its speed at once: a wheel caught on something, such as a seam between planks.
    int snags = 0;
    /// The medal the Win screen gave ("none" unless won).
    std::string medal = "none";
    /// The player's run in the ghost's saved form.
    std::vector<std::uint8_t> ghost;
    /// The player's controls, frame by frame, as the records server races them again.
    RunControls controls;
};

/// Runs one race headless with the game's own race: the real library, the level built
/// into a Race with the given tractor and its two opponents, the countdown, then frames at
/// 30 per second, each the race part of the game's main loop, until the race ends or the
/// time limit. No menus, race display, sound, effects or pictures: they decide nothing in
/// a race (a script's "drive reference" and "screenshot" show a race as the game draws it).
RaceOutcome runRace(const RaceSetup& setup);

/// One line of key=value fields, race times as the HUD writes them:
///   level=3 car=1 policy=reference result=win position=1 time=01:05:43 frames=2345
///   opponent1=01:09:12 opponent2=none sunk=0 snags=0
std::string describe(const RaceSetup& setup, const RaceOutcome& outcome);

}  // namespace tractor::racesim
