/*
 * Races a recorded run again without a display loop and reports how it ended. It builds the
 * course, opponents and player's tractor in a fresh Race, then feeds that race one recorded byte
 * per frame through drive, tickClock, checkEnd and stepWorld. Time comes from the frame count and
 * not from a real clock, so the speed of the machine has no influence. The loop stops at a result,
 * an invalid record, a false from afterStep or the last frame.
 */
#include "code/race/RunReplay.h"

#include <cstdint>
#include <memory>

#include "code/art/LevelArt.h"
#include "code/courses/LevelBuilder.h"
#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "code/state/StageMetrics.h"
#include "code/state/Tuning.h"
#include "platform/display/Clip.h"

namespace tractor {

namespace {

// The camera's view decides nothing in a race; any stage width gives the same race.
constexpr double kStageWidthScale = 933;
constexpr double kNewGameUpgrade = 1;
constexpr double kFrameMs = 1000.0 / 30.0;

}  // namespace

ReplayOutcome replayRun(pf::Library& library, int level, int car, const RunControls& controls,
                        const std::function<bool(const Race&, std::size_t frame)>& afterStep) {
    ReplayOutcome out;
    const Tuning tuning;
    // Tested before the casts to unsigned below, where a negative number would turn into a huge
    // index.
    if (level < 1 || level > static_cast<int>(LevelStore::lastLevel) || car < 0 ||
        car >= static_cast<int>(tuning.playerSpeed.size())) {
        out.result = ReplayOutcome::Result::badRun;
        out.reason = "no such course or tractor";
        return out;
    }
    const auto n = static_cast<std::uint32_t>(level);
    const auto c = static_cast<std::size_t>(car);
    auto levelContainer = std::make_shared<pf::Clip>();
    Race race(level, levelContainer, library);
    std::shared_ptr<pf::Clip> graphics = buildLevelFrame(n);
    graphics->name = "graphics";
    levelContainer->addChild(graphics);
    int crateCounter = -1;
    // Box2D solves bodies and contacts in an order that depends on how they were created, so
    // swapping the course, the opponents and the player can change a replay's outcome.
    LevelBuilder(race.bodies, *levelContainer, library, crateCounter).constructLevel(*race._world, n);
    levelContainer->scaleX = 1.2;
    levelContainer->scaleY = 1.2;
    race.initiateEveryTime(kStageWidthScale, StageMetrics::STAGEHEIGHT);
    const pf::Point spawn = Race::spawnPoint(graphics.get());
    race.addOpponents(spawn, tuning.nrBoti, tuning.opponentSpeeds(n), tuning.playerSuspensieFata,
                      tuning.playerSuspensieSpate);
    race.addPlayer(spawn, car, tuning.playerSpeed[c], tuning.playerSuspensieFata[c],
                   tuning.playerSuspensieSpate[c], kNewGameUpgrade);
    // The sprites are placed first because the camera follows the chassis sprite, not the body.
    race.placeSprites();
    race.makeCamera(kStageWidthScale, StageMetrics::STAGEHEIGHT, 0).updateViewport();

    // Frame 0 is the finished set-up before any step; the call after the first step gets 1.
    if (afterStep && !afterStep(race, 0)) {
        race.teardown();
        return out;
    }
    // The race clock of a frame-driven loop: whole milliseconds of the frames so far.
    double nowMs = 0;
    for (std::size_t i = 0; i < controls.frames.size(); ++i) {
        const std::uint8_t f = controls.frames[i];
        nowMs += kFrameMs;
        // Starting ahead of drive lets this frame's controls count already, while tickClock below
        // adds 0 ms for it. The clock is cut to whole milliseconds: 33, then 66.
        if ((f & RunControls::kStarted) && !race.start)
            race.startRace(static_cast<double>(static_cast<std::int64_t>(nowMs)));
        if (!(f & RunControls::kStarted) && race.start) {
            out.result = ReplayOutcome::Result::badRun;
            out.reason = "the countdown cannot come back";
            break;
        }
        race.drive({(f & RunControls::kUp) != 0, (f & RunControls::kDown) != 0, (f & RunControls::kLeft) != 0,
                    (f & RunControls::kRight) != 0, false, false});
        race.tickClock(static_cast<double>(static_cast<std::int64_t>(nowMs)));
        const RaceEnd end = race.checkEnd();
        if (end.result != RaceEnd::Result::none) {
            // Counted from 1. The deciding frame is neither stepped nor passed to afterStep, since
            // the loop is left here.
            out.endFrame = i + 1;
            out.result =
                end.result == RaceEnd::Result::win ? ReplayOutcome::Result::win : ReplayOutcome::Result::lost;
            out.reason = end.mesaj;
            // The place is still -1 unless the player reached the finish, so a loss by wreck alone
            // leaves out.position untouched.
            if (race.pozitie > 0) out.position = race.pozitie;
            break;
        }
        race.stepWorld(tuning.timeStep, tuning.velocityIterations, tuning.positionIterations);
        if (afterStep && !afterStep(race, i + 1)) break;
    }
    race.teardown();
    return out;
}

}  // namespace tractor
