#pragma once

#include <cstdint>
#include <deque>
#include <map>

#include "code/race/RunControls.h"
#include "code/records/GhostCar.h"
#include "platform/library/Library.h"

namespace tractor {

class WorldRecords;

/// The world records' runs as ghosts: each course's record run is asked for once, and the
/// downloaded runs are raced on this device, one at a time in the menus, into the ghosts a
/// race shows when the player asks for the world's ghost.
class WorldGhosts {
public:
    explicit WorldGhosts(pf::Library& library) : library_(library) {}
    WorldGhosts(const WorldGhosts&) = delete;
    WorldGhosts& operator=(const WorldGhosts&) = delete;

    /// Asks `records` for the run of each course's record not asked for yet.
    void fetch(WorldRecords& records);
    /// A menu frame: at most one downloaded run raced into its ghost, and no more often
    /// than every few frames, so no menu frame races more than one.
    void tick();
    /// The ghost raced from the world record of `level`, or nullptr.
    const GhostRun* ghost(int level) const;

private:
    struct WorldReplay {
        int level;
        int car;
        RunControls run;
    };

    pf::Library& library_;
    int replayFrames_ = 0;
    /// Downloaded records waiting to be raced into ghosts, and the ghosts they made.
    std::deque<WorldReplay> replays_;
    std::map<int, GhostRun> ghosts_;
    /// The record run each level's ghost was asked for.
    std::map<int, std::int64_t> asked_;
};

}  // namespace tractor
