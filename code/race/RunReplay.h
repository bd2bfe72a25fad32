#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "code/race/RunControls.h"
#include "platform/library/Library.h"

namespace tractor {

class Race;

/// What racing a run's controls again gave.
struct ReplayOutcome {
    enum class Result { win, lost, unfinished, badRun };
    Result result = Result::unfinished;
    /// The frame (1-based) that showed the result; 0 when none did.
    std::size_t endFrame = 0;
    /// The finishing position once the player crossed the line; 0 otherwise.
    int position = 0;
    /// The lost screen's message, or why the run could not be raced.
    std::string reason;
};

/// Races `controls` on level `level` with the player's tractor `car` (a new game's, no
/// engine upgrade) and its two opponents, frame by frame as the game's race loop does:
/// the controls, the race clock, the end test, then one physics step. Nothing is drawn and
/// no shell is needed, so the records server, a device and a test race a run the same way.
/// `library` is the game's asset library (the tractors are assembled from its symbols).
/// `afterStep` sees the race once set up (frame 0) and after each frame's step; it may
/// stop the race early by returning false.
ReplayOutcome replayRun(pf::Library& library, int level, int car, const RunControls& controls,
                        const std::function<bool(const Race&, std::size_t frame)>& afterStep = {});

}  // namespace tractor
