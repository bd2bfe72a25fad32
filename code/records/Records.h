#pragma once

#include <map>
#include <optional>
#include <string>

#include "code/records/Ghost.h"
#include "platform/backend/Store.h"

namespace tractor {

/// The player's records: the best Win time of each course with the run that made it, and
/// whether that run is shown as a ghost. Kept under the course's hash (courseHash), so a
/// player's own course has records of its own and an edited course starts fresh; a level
/// number stands for the course raced under it. Saved beside the progress, in the same
/// write, under keys that saves from before records simply lack; a save that kept them by
/// level number is read as the records of the built-in courses.
class Records {
public:
    /// The best time of `level` (milliseconds as the Win screen shows it); none before
    /// its first win.
    std::optional<double> bestTime(int level) const;
    std::optional<double> bestTime(const std::string& course) const;
    /// The run of the best time, if it was kept.
    const GhostRun* ghost(int level) const;
    const GhostRun* ghost(const std::string& course) const;

    /// A win of `level` in `ms`: kept, with its run, when there is no best time yet or it
    /// beats the best. True when it is a new best that beats an earlier one.
    bool offer(int level, double ms, GhostRun run);
    bool offer(const std::string& course, double ms, GhostRun run);

    /// Reads what the store holds; anything damaged or out of range is ignored.
    void load(pf::Store& store);
    /// Adds every record to a save's batch.
    void addTo(pf::StoreBatch& batch) const;
    /// Adds the ghost switch alone.
    void addSwitchTo(pf::StoreBatch& batch) const;

    /// Whether a level already won shows its best run as a ghost.
    bool ghostOn = true;

    /// The built-in levels a save may hold records of under their number.
    static constexpr int kMaxLevel = 20;
    /// Courses whose records are kept; a win on one more is not kept.
    static constexpr std::size_t kMaxCourses = 1000;
    /// A best time outside (0, kMaxTimeMs] is not one the game writes.
    static constexpr double kMaxTimeMs = 60 * 60 * 1000;

private:
    struct Entry {
        double ms = 0;
        std::optional<GhostRun> run;
    };
    std::map<std::string, Entry> courses_;
};

}  // namespace tractor
