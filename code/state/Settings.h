#pragma once

namespace tractor {

/// The player's switches for a program run, one set per game (owned by the root clip).
struct Settings {
    /// All sound on or off (the race display's soundBtn).
    bool soundOn = true;
    /// The race's looks and cues beyond what play needs (dust, smoke, shake, confetti,
    /// squash, the engine's changing note): a race runs the same with them off.
    bool juice = true;
};

}  // namespace tractor
