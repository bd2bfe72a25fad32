/*
 * Runs one race with no screen and reports how it went. After the set-up, each turn of the loop
 * lets the policy set the controls, advances the platform one frame, hands the controls to the
 * race, ticks its clock, checks for an end and, if there is none, steps the physics. The watcher
 * then looks for sunken wheels and snags, and the first touch of the finish line is timed. The
 * outcome gathered on the way is what describe writes as a line of text.
 */
#include "tools/race-sim/RaceSim.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "app/CourseView.h"
#include "app/HeadlessPlatform.h"
#include "app/ReferenceDriver.h"
#include "code/art/LevelArt.h"
#include "code/courses/LevelBuilder.h"
#include "code/courses/LevelStore.h"
#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/race/Race.h"
#include "code/race/RaceTime.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "code/race/ViewportScroll.h"
#include "code/records/GhostCar.h"
#include "code/records/Medals.h"
#include "code/records/Records.h"
#include "code/shell/DisplayScaling.h"
#include "code/state/Controls.h"
#include "code/state/StageMetrics.h"
#include "code/state/Tuning.h"
#include "platform/backend/headless/NullRenderer.h"
#include "screens/counter.h"

namespace tractor::racesim {

namespace {

// The screen whose scaling the race is run at: the camera and the driver's view follow it.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
// The engine upgrade of a new game's tractors: none fitted.
constexpr double kNewGameUpgrade = 1;

std::shared_ptr<pf::DisplayObject> spriteOf(const b2Body* body) {
    const BodyUserData* data = BodyUserData::of(body);
    return data ? data->display : nullptr;
}

/// Moves the level container as the camera says, as the game's onScroll does.
struct CameraFollow {
    pf::Container& level;
    void onScroll(pf::Event& e) {
        auto* scroll = e.as<ViewportScroll>();
        if (!scroll) return;
        level.x += scroll->x;
        level.y += scroll->y;
    }
};

bool finished(const Truck& truck) {
    const BodyUserData* data = BodyUserData::of(truck.bodyB);
    return data && data->finished;
}

/// Counts wheels inside planks and sudden stops on level ground, frame by frame.
class CourseWatch {
public:
    // Bounds of 1e9 each way take in the whole level, so opponents far from the player are checked
    // too.
    explicit CourseWatch(int level)
        : course_(CourseView::of(LevelStore::getLevel(static_cast<std::uint32_t>(level)), -1e9, -1e9, 1e9,
                                 1e9)) {}

    // Needs one call a frame, after the step. Sunk counts frames, not wheels: two tractors with
    // three wheels inside planks add one.
    void look(const Race& race, RaceOutcome& out) {
        bool sunk = false;
        auto check = [&](const Truck& t) {
            for (const b2Body* wheel : {t.backWheel, t.frontWheel}) {
                const b2Vec2 p = wheel->GetPosition();
                sunk = sunk || course_.inside(p.x, p.y);
            }
        };
        check(*race.masina);
        for (const auto& bot : race.arrayBoti) check(*bot);
        if (sunk) ++out.sunk;

        const Truck& t = *race.masina;
        const float vx = t.bodyB->GetLinearVelocity().x;
        const b2Vec2 back = t.backWheel->GetPosition(), front = t.frontWheel->GetPosition();
        const double under = course_.highestBetween(back.x - 1, front.x + 1, 0.1);
        const double lowest = course_.lowestBetween(back.x - 1, front.x + 1, 0.1);
        const double radius = t.backWheel->GetFixtureList()->GetShape()->m_radius;
        // y grows downwards, so lowest minus highest is the unevenness from 1 m behind the back
        // wheel to 1 m past the front one: 12.04 - 12.00 counts as level. The second test rules
        // out a back wheel in the air: with radius 0.5 its centre must be less than 0.6 above the
        // surface.
        const bool levelGround = lowest - under < 0.05 && course_.surfaceY(back.x) - back.y < radius + 0.1;
        // A drop from 6.0 to 4.8 m/s within a frame counts, one to 5.2 does not. lastVx_ is
        // renewed in the air as well, so a landing is compared with the frame just before it.
        if (lastVx_ && levelGround && *lastVx_ - vx > 1) ++out.snags;
        lastVx_ = vx;
    }

private:
    CourseView course_;
    std::optional<float> lastVx_;
};

std::string timeText(const std::optional<double>& ms) { return ms ? raceTime(*ms) : "none"; }

}  // namespace

std::optional<Policy> parsePolicy(const std::string& name) {
    // Comparing with policyName keeps one spelling for both directions; a new policy has to join
    // this list too, or its name is not recognised.
    for (Policy p : {Policy::idle, Policy::accelerate, Policy::reference}) {
        if (name == policyName(p)) return p;
    }
    return std::nullopt;
}

const char* policyName(Policy policy) {
    switch (policy) {
        case Policy::idle:
            return "idle";
        case Policy::accelerate:
            return "accelerate";
        case Policy::reference:
            return "reference";
    }
    return "?";
}

// setup.car must be a valid index into the tuning's player arrays.
RaceOutcome runRace(const RaceSetup& setup) {
    RaceOutcome out;
    // Nothing is drawn: no pixels, no graphics libraries loaded.
    HeadlessPlatform platform(kScreenWidth, kScreenHeight, setup.assetDir,
                              std::make_unique<pf::NullRenderer>(kScreenWidth, kScreenHeight),
                              pf::PictureDecode{});
    if (!platform.readLibrary()) {
        out.result = "error";
        out.reason = platform.error();
        return out;
    }
    pf::Application& app = platform.app;
    const DisplayScaling scaling = computeDisplayScaling(kScreenWidth, kScreenHeight);
    StageMetrics stage;
    stage.STAGEWIDTHScale = scaling.stageWidthScale;
    stage.STAGEHEIGHTScale = scaling.stageHeightScale;
    stage.STAGEOFFSETTO0 = scaling.stageOffsetTo0;
    stage.rescaleRatio = scaling.rescaleRatio;

    // The race set-up, as the game's initiateGame does it without its screens: the level's
    // bodies, the level container on the stage, the opponents, the player, the camera.
    const Tuning tuning;
    const auto level = static_cast<std::uint32_t>(setup.level);
    const auto car = static_cast<std::size_t>(setup.car);
    auto levelContainer = std::make_shared<pf::Clip>();
    // The race comes first because the level builder puts its bodies into this race's world.
    Race race(setup.level, levelContainer, app.library());
    // Of the level's art only what the camera and the start need.
    std::shared_ptr<pf::Clip> graphics = buildLevelFrame(level);
    graphics->name = "graphics";
    levelContainer->addChild(graphics);
    int crateCounter = -1;
    LevelBuilder(race.bodies, *levelContainer, app.library(), crateCounter)
        .constructLevel(*race._world, level);
    app.stage().addChild(levelContainer);
    // Scale and offset are set before the camera exists, since its scrolls are added to this
    // position.
    levelContainer->scaleX = 1.2;
    levelContainer->scaleY = 1.2;
    levelContainer->x += stage.STAGEOFFSETTO0;

    // The player's controls, none held at the start, which the policy feeds.
    Controls controls;
    race.initiateEveryTime(stage.STAGEWIDTHScale, StageMetrics::STAGEHEIGHT);
    const pf::Point spawn = Race::spawnPoint(graphics.get());
    race.addOpponents(spawn, tuning.nrBoti, tuning.opponentSpeeds(static_cast<std::uint32_t>(level)),
                      tuning.playerSuspensieFata, tuning.playerSuspensieSpate);
    race.addPlayer(spawn, setup.car, tuning.playerSpeed[car], tuning.playerSuspensieFata[car],
                   tuning.playerSuspensieSpate[car], kNewGameUpgrade);
    race.placeSprites();
    const Truck& player = *race.masina;
    GhostRecorder recorder(setup.car, spriteOf(player.bodyB), spriteOf(player.backWheel),
                           spriteOf(player.frontWheel));
    // Taken before the first step, so the ghost begins with the pose the sprites were just placed
    // in.
    recorder.capture();
    Viewport& camera =
        race.makeCamera(stage.STAGEWIDTHScale, StageMetrics::STAGEHEIGHT, stage.STAGEOFFSETTO0);
    CameraFollow follow{*levelContainer};
    // The camera gets a pointer, so follow must live as long as scrolls can come. Attached before
    // the first update, it also catches a scroll from that one.
    camera.addEventListener(ViewportScroll::ON_SCROLL, &follow, &CameraFollow::onScroll);
    camera.updateViewport();

    ReferenceDriver driver;
    CourseWatch watch(setup.level);
    const double limitMs = setup.maxSeconds * 1000;
    RaceEnd end;
    while (true) {
        switch (setup.policy) {
            case Policy::idle:
                controls.resetKeys();
                break;
            case Policy::accelerate:
                controls.drive(true, false, false, false);
                break;
            case Policy::reference:
                driver.drive(&race, stage, controls);
                // The driver has just set the controls, so the release must follow it. The coming
                // frame is out.frames + 1; at 70 the accelerator is let go when that number ends
                // in 7, 8 or 9, leaving seven frames in ten. At 100 the remainder never reaches
                // 10, and 75 acts as 70 because the division drops the rest.
                if ((out.frames + 1) % 10 >= setup.throttlePercent / 10) controls.hold(Control::up, false);
                break;
        }
        platform.frames(1);
        ++out.frames;
        // The game's main loop without its screens: the countdown clip starts the race on
        // its last frame, before the loop's turn in that frame.
        const double nowMs = std::floor(app.getTimer());
        // The frame has already been counted, and the equality holds once, so the race is started
        // a single time.
        if (out.frames == counter::startFrame - 1) race.startRace(nowMs);
        race.drive({controls.held(Control::up), controls.held(Control::down), controls.held(Control::left),
                    controls.held(Control::right), controls.held(Control::control),
                    controls.held(Control::space)});
        // Recorded before the end check can leave the loop, so the last frame's controls are kept
        // as well.
        out.controls.add(controls.held(Control::up), controls.held(Control::down),
                         controls.held(Control::left), controls.held(Control::right), race.start);
        race.tickClock(nowMs);
        end = race.checkEnd();
        // The check precedes the step, so what a step brings about is noticed a frame later, and
        // the ending frame itself gets no step, observe call or watch.
        if (end.result != RaceEnd::Result::none) break;
        race.stepWorld(tuning.timeStep, tuning.velocityIterations, tuning.positionIterations,
                       [&recorder] { recorder.capture(); });

        if (setup.observe) setup.observe(race, controls, out.frames);
        watch.look(race, out);
        // The clock as the race display last showed it, when a finish line is first touched.
        if (!out.playerMs && finished(*race.masina)) out.playerMs = race.gameTime;
        for (std::size_t i = 0; i < out.opponentMs.size() && i < race.arrayBoti.size(); ++i) {
            if (!out.opponentMs[i] && finished(*race.arrayBoti[i])) out.opponentMs[i] = race.gameTime;
        }
        // Leaves end.result at none, which is reported as unfinished below.
        if (race.gameTime >= limitMs) break;
    }
    out.endMs = race.gameTime;

    GhostRun run = recorder.take();
    if (end.result == RaceEnd::Result::win) {
        out.result = "win";
        out.position = race.pozitie;
        // The medal goes by endMs, the clock when the end was noticed, not by playerMs, taken at
        // the touch.
        out.medal = medalName(medalFor(setup.level, out.endMs));
        // The run as a win keeps it with the level's records (a run too long is not kept).
        Records records;
        records.offer(setup.level, race.gameTime, std::move(run));
        // The run was moved into records, so it is read back from there; a run not kept leaves
        // out.ghost empty.
        if (const GhostRun* kept = records.ghost(setup.level)) out.ghost = encodeGhost(*kept);
    } else {
        out.result = end.result == RaceEnd::Result::lost ? "lost" : "unfinished";
        if (end.result == RaceEnd::Result::lost) {
            out.reason = race.mesaj;
            if (race.pozitie > 0) out.position = race.pozitie;
        }
        out.ghost = encodeGhost(run);
    }
    race.teardown();
    app.stage().removeChild(levelContainer.get());
    return out;
}

// The throttle, position and reason fields appear only when they have something to say, so a
// reader should find fields by key rather than by place.
std::string describe(const RaceSetup& setup, const RaceOutcome& o) {
    std::string line =
        (setup.course.empty() ? "level=" + std::to_string(setup.level) : "course=" + setup.course) +
        " car=" + std::to_string(setup.car) + " policy=" + policyName(setup.policy) + " result=" + o.result;
    if (setup.throttlePercent < 100) line += " throttle=" + std::to_string(setup.throttlePercent);
    if (o.position > 0) line += " position=" + std::to_string(o.position);
    line += " time=" + timeText(o.playerMs) + " frames=" + std::to_string(o.frames);
    for (std::size_t i = 0; i < o.opponentMs.size(); ++i) {
        line += " opponent" + std::to_string(i + 1) + "=" + timeText(o.opponentMs[i]);
    }
    line += " sunk=" + std::to_string(o.sunk) + " snags=" + std::to_string(o.snags) + " medal=" + o.medal;
    if (!o.reason.empty()) line += " reason=\"" + o.reason + "\"";
    return line;
}

}  // namespace tractor::racesim
