#include <string>
#include <utility>

#include "code/hosts/GarageScreen.h"
#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/records/GhostCar.h"
#include "code/records/Medals.h"
#include "code/records/WorldRecords.h"
#include "code/shell/Main.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/text/FormatText.h"

namespace tractor {

namespace {

std::string medalLine(Medal medal, int level, const pf::MessageCatalogue& words) {
    switch (medal) {
        case Medal::gold:
            return std::string(words.tr("Gold medal!"));
        case Medal::silver:
            return std::string(words.tr("Silver medal"));
        case Medal::bronze:
            return std::string(words.tr("Bronze medal"));
        case Medal::none:
            break;
    }
    // Slower than bronze: the next thing to chase.
    const auto t = medalTimes(level);
    // TRANSLATORS: under a win slower than the bronze medal's time: the time to beat for it.
    return t ? pf::formatText(words.tr("Bronze: %s"), {Main::raceTime(t->bronzeMs)}) : "";
}

}  // namespace

void Main::showWinRecord(double level, bool newRecord) {
    const int n = static_cast<int>(level);
    const Medal medal = medalFor(n, race() ? race()->gameTime : 0);
    if (auto* stars = dynamic_cast<pf::Clip*>(childOf(winScreen(), "stars")))
        stars->gotoAndStop(starsFor(medal));
    setText(childOf(winScreen(), "medal"), medalLine(medal, n, words()));
    const auto best = records.bestTime(n);
    setText(childOf(winScreen(), "bestTime"),
            best ? pf::formatText(words().tr("Best: %s"), {raceTime(*best)}) : "");
    setText(childOf(winScreen(), "record"), newRecord ? std::string(words().tr("New record!")) : "");
}

void Main::showTileRecords() {
    // Each board's tiles: the first season's in the container, the Harvest's in its own.
    unsigned long starsWon = 0;
    const auto showBoard = [this, &starsWon](const std::string& board, int first, int last, double unlocked) {
        for (int n = first; n <= last; ++n) {
            const std::string tile = board + ".level" + std::to_string(n);
            // Frame 1 shows no stars: a level not won yet (or locked, whatever an old save says).
            int starFrame = 1;
            std::string time;
            if (n <= unlocked) {
                if (const auto best = records.bestTime(n)) {
                    starFrame = 1 + starsFor(medalFor(n, *best));
                    starsWon += static_cast<unsigned long>(starFrame - 1);
                    time = raceTime(*best);
                }
            }
            if (auto* stars = dynamic_cast<pf::Clip*>(childOf(selectLevelScreen(), tile + ".stars")))
                stars->gotoAndStop(starFrame);
            setText(childOf(selectLevelScreen(), tile + ".bestTime"), time);
        }
    };
    showBoard("container", 1, static_cast<int>(totalLevels()), selectableLevel());
    showBoard("harvest", HarvestProgress::kFirstLevel, HarvestProgress::kLastLevel,
              harvest().unlockedLevel());
    // TRANSLATORS: under the level select's board: the stars won on every course so far.
    setText(childOf(selectLevelScreen(), "starTally.count"),
            pf::formatText(words().trn("%d star", "%d stars", starsWon), {std::to_string(starsWon)}));
}

void Main::showGhostSwitch() {
    const int frame = !records.ghostOn ? 2 : worldRecords_->ghostWorld ? 3 : 1;
    if (auto* sw = dynamic_cast<pf::Clip*>(childOf(titleScreen(), "ghostBtn"))) sw->gotoAndStop(frame);
}

void Main::toggleGhost(pf::Event&) {
    // Own ghost, then (with the world records on) the world record's, then none.
    WorldRecords& world = *worldRecords_;
    if (records.ghostOn && !world.ghostWorld && world.on) {
        world.ghostWorld = true;
    } else if (records.ghostOn) {
        records.ghostOn = false;
        world.ghostWorld = false;
    } else {
        records.ghostOn = true;
    }
    showGhostSwitch();
    // Only the switches are written: progress reaches the store with a won race alone.
    if (services_.store) {
        pf::StoreBatch batch;
        records.addSwitchTo(batch);
        world.addTo(batch);
        services_.store->write(batch);
    }
}

}  // namespace tractor
