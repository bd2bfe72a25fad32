#include <string>
#include <utility>
#include <vector>

#include "code/BuildSettings.h"
#include "code/courses/CourseHash.h"
#include "code/courses/LevelStore.h"
#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/race/RunReplay.h"
#include "code/race/Truck.h"
#include "code/records/GhostCar.h"
#include "code/records/WorldRecords.h"
#include "code/season/HarvestProgress.h"
#include "code/shell/Main.h"
#include "code/shell/WorldGhosts.h"
#include "platform/text/FormatText.h"

namespace tractor {

namespace {

// A run the server could not take is tried again this often (frames: half a minute).
constexpr int kRetryFrames = 30 * 30;
// How long a level tile shows the best time, then the world record (frames).
constexpr int kTileTurnFrames = 75;

}  // namespace

void Main::makeWorldRecords() {
    pf::Http* http = services_.records ? services_.records : services_.http;
    const std::string base =
        services_.recordsUrl.empty() ? BuildSettings::RECORDS_BASE_URL : services_.recordsUrl;
    worldRecords_ = std::make_unique<WorldRecords>(http, base, BuildSettings::VERSION);
    worldGhosts_ = std::make_unique<WorldGhosts>(app_.library());
    worldRecords_->save = [this] { Save(); };
    worldRecords_->changed = [this] { showWorldRecords(); };
    addEventListener(pf::EventType::ENTER_FRAME, this, &Main::worldRecordsTick);
}

WorldRecords& Main::worldRecords() { return *worldRecords_; }

void Main::worldRecordsTick(pf::Event&) {
    // The records' own network service, when it is not the game's, delivers here.
    if (services_.records && services_.records != services_.http) services_.records->deliver();
    if (!worldRecords_->on) return;
    if (selectLevelScreen() && selectLevelScreen()->parent() == this &&
        ++worldTileFrames_ % kTileTurnFrames == 0) {
        showTileWorldRecords();
    }
    if (++worldRetryFrames_ >= kRetryFrames) {
        worldRetryFrames_ = 0;
        worldRecords_->pump();
    }
    // Downloaded records are raced into ghosts in the menus only.
    if (!race()) worldGhosts_->tick();
}

void Main::showWorldSwitch() {
    if (auto* sw = dynamic_cast<pf::Clip*>(childOf(titleScreen(), "worldBtn")))
        sw->gotoAndStop(worldRecords_->on ? 1 : 2);
}

void Main::toggleWorldRecords(pf::Event&) {
    worldRecords_->on = !worldRecords_->on;
    if (!worldRecords_->on) worldRecords_->ghostWorld = false;
    showWorldSwitch();
    showGhostSwitch();
    if (services_.store) {
        pf::StoreBatch batch;
        worldRecords_->addTo(batch);
        records.addSwitchTo(batch);
        services_.store->write(batch);
    }
    worldRecords_->pump();
}

void Main::offerWorldRun(double level, bool won) {
    // The world's boards are the built-in courses'; a player's own course has none.
    if (!won || !worldRecords_->on || LevelStore::isCustom(static_cast<std::uint32_t>(level))) return;
    // A fitted engine is not the race the server runs; such a run stays on the device.
    if (upgrades()[static_cast<std::size_t>(currentCar())] == 3) return;
    worldRecords_->offer(courseHash(static_cast<std::uint32_t>(level)), static_cast<int>(currentCar()),
                         session_.controls);
}

void Main::showWorldRecords() {
    if (winScreen() && winScreen()->parent() == this) {
        std::string line;
        if (worldRecords_->on) {
            const std::string course = courseHash(static_cast<std::uint32_t>(raceLevel()));
            if (const auto place = worldRecords_->rank(course)) {
                // TRANSLATORS: on the Win screen: the player's place on the course's world board.
                line = pf::formatText(words().tr("World rank: %s of %s"),
                                      {std::to_string(place->rank), std::to_string(place->players)});
            } else if (worldRecords_->waiting() > 0) {
                // TRANSLATORS: on the Win screen while the run waits to reach the records server.
                line = std::string(words().tr("World rank: sending..."));
            }
        }
        setText(childOf(winScreen(), "worldRank"), line);
    }
    if (selectLevelScreen() && selectLevelScreen()->parent() == this) {
        showTileWorldRecords();
        fetchWorldGhosts();
    }
}

void Main::showTileWorldRecords() {
    // The line under a tile takes turns: the player's best time, then the course's world
    // record, each for a couple of seconds, so both stand at a size that reads.
    showTileRecords();
    if (!worldRecords_->on || (worldTileFrames_ / kTileTurnFrames) % 2 == 0) return;
    const auto showBoard = [this](const std::string& board, int first, int last) {
        for (int n = first; n <= last; ++n) {
            const auto rec = worldRecords_->record(courseHash(static_cast<std::uint32_t>(n)));
            if (!rec) continue;
            // TRANSLATORS: under a level tile, taking turns with the best time: the course's world record.
            setText(childOf(selectLevelScreen(), board + ".level" + std::to_string(n) + ".bestTime"),
                    pf::formatText(words().tr("World %s"), {raceTime(static_cast<double>(rec->timeMs))}));
        }
    };
    showBoard("container", 1, static_cast<int>(totalLevels()));
    showBoard("harvest", HarvestProgress::kFirstLevel, HarvestProgress::kLastLevel);
}

void Main::askWorldRecords() {
    worldTileFrames_ = 0;
    if (!worldRecords_->on) return;
    std::vector<std::string> courses;
    for (std::uint32_t n = 1; n <= static_cast<std::uint32_t>(HarvestProgress::kLastLevel); ++n) {
        courses.push_back(courseHash(n));
    }
    worldRecords_->askRecords(courses, clockMs());
    showWorldRecords();
}

void Main::fetchWorldGhosts() {
    if (!worldRecords_->on || !worldRecords_->ghostWorld) return;
    worldGhosts_->fetch(*worldRecords_);
}

const GhostRun* Main::ghostToRace(int level) const {
    if (worldRecords_->ghostWorld) {
        if (const GhostRun* ghost = worldGhosts_->ghost(level)) return ghost;
    }
    return records.ghost(level);
}

}  // namespace tractor
