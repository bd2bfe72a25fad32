/*
 * Turns world record runs into ghosts. A fetch requests the runs, and its callback queues each one
 * as it arrives. Later ticks race the queued runs one by one and keep the recordings by level,
 * where ghost finds them.
 */
#include "code/shell/WorldGhosts.h"

#include <memory>
#include <string>
#include <utility>

#include "code/courses/CourseHash.h"
#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/race/RunReplay.h"
#include "code/race/Truck.h"
#include "code/records/WorldRecords.h"
#include "code/season/HarvestProgress.h"

namespace tractor {

namespace {

// A downloaded record is raced into a ghost at most this often in the menus (frames).
constexpr int kReplayGapFrames = 15;

std::shared_ptr<pf::DisplayObject> spriteOf(const b2Body* body) {
    const BodyUserData* data = BodyUserData::of(body);
    return data ? data->display : nullptr;
}

}  // namespace

void WorldGhosts::fetch(WorldRecords& records) {
    for (int n = 1; n <= HarvestProgress::kLastLevel; ++n) {
        const std::string course = courseHash(static_cast<std::uint32_t>(n));
        const auto rec = records.record(course);
        if (!rec) continue;
        auto& asked = asked_[n];
        if (asked == rec->run) continue;
        // Noted before the run arrives, so a repeated fetch does not ask again; a record with a
        // different run is asked for anew.
        asked = rec->run;
        records.askRecordRun(course, [this, n](int car, RunControls run) {
            replays_.push_back({n, car, std::move(run)});
        });
    }
}

void WorldGhosts::tick() {
    // The count advances only while a run is waiting: from 0, fourteen such ticks return and the
    // fifteenth races one.
    if (replays_.empty() || ++replayFrames_ < kReplayGapFrames) return;
    replayFrames_ = 0;
    // A downloaded record raced on this device into the ghost it is drawn as.
    WorldReplay next = std::move(replays_.front());
    replays_.pop_front();
    std::unique_ptr<GhostRecorder> recorder;
    const ReplayOutcome raced =
        replayRun(library_, next.level, next.car, next.run, [&](const Race& r, std::size_t) {
            // Made on the first callback, because the sprites to record belong to the tractor of
            // the race passed in here.
            if (!recorder) {
                const Truck& t = *r.masina;
                recorder = std::make_unique<GhostRecorder>(next.car, spriteOf(t.bodyB), spriteOf(t.backWheel),
                                                           spriteOf(t.frontWheel));
            }
            recorder->capture();
            return true;
        });
    // A replay that does not win leaves the level's earlier ghost, if any, in place.
    if (raced.result == ReplayOutcome::Result::win && recorder) ghosts_[next.level] = recorder->take();
}

const GhostRun* WorldGhosts::ghost(int level) const {
    const auto it = ghosts_.find(level);
    return it != ghosts_.end() ? &it->second : nullptr;
}

}  // namespace tractor
