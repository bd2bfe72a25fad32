#include "tools/race-sim/RaceSim.h"

#include <box2d/box2d.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>

#include "app/CourseView.h"
#include "app/HeadlessGame.h"
#include "app/ReferenceDriver.h"
#include "code/BodyUserData.h"
#include "code/Bot.h"
#include "code/LevelStore.h"
#include "code/Main.h"
#include "code/race/Race.h"
#include "code/Truck.h"
#include "code/records/GhostCar.h"
#include "code/records/Medals.h"

namespace tractor::racesim {

namespace {

/// The screen the race shows on top of the root clip while it runs.
const char* const kRaceScreen = "Interfata";

std::string topScreen(const Main& root) {
    return root.numChildren() ? root.getChildAt(root.numChildren() - 1)->name : "";
}

bool finished(const Truck& truck) {
    const BodyUserData* data = BodyUserData::of(truck.bodyB);
    return data && data->finished;
}

/// Counts wheels inside planks and sudden stops on level ground, frame by frame.
class CourseWatch {
public:
    explicit CourseWatch(int level)
        : course_(CourseView::of(LevelStore::getLevel(static_cast<std::uint32_t>(level)), -1e9, -1e9, 1e9, 1e9)) {}

    void look(const Main& root, RaceOutcome& out) {
        bool sunk = false;
        auto check = [&](const Truck& t) {
            for (const b2Body* wheel : {t.backWheel, t.frontWheel}) {
                const b2Vec2 p = wheel->GetPosition();
                sunk = sunk || course_.inside(p.x, p.y);
            }
        };
        check(*root.race->masina);
        for (const auto& bot : root.race->arrayBoti) check(*bot);
        if (sunk) ++out.sunk;

        const Truck& t = *root.race->masina;
        const float vx = t.bodyB->GetLinearVelocity().x;
        const b2Vec2 back = t.backWheel->GetPosition(), front = t.frontWheel->GetPosition();
        const double under = course_.highestBetween(back.x - 1, front.x + 1, 0.1);
        const double lowest = course_.lowestBetween(back.x - 1, front.x + 1, 0.1);
        const double radius = t.backWheel->GetFixtureList()->GetShape()->m_radius;
        const bool levelGround = lowest - under < 0.05 && course_.surfaceY(back.x) - back.y < radius + 0.1;
        if (lastVx_ && levelGround && *lastVx_ - vx > 1) ++out.snags;
        lastVx_ = vx;
    }

private:
    CourseView course_;
    std::optional<float> lastVx_;
};

std::string timeText(const std::optional<double>& ms) { return ms ? Main::raceTime(*ms) : "none"; }

}  // namespace

std::optional<Policy> parsePolicy(const std::string& name) {
    for (Policy p : {Policy::idle, Policy::accelerate, Policy::reference}) {
        if (name == policyName(p)) return p;
    }
    return std::nullopt;
}

const char* policyName(Policy policy) {
    switch (policy) {
    case Policy::idle: return "idle";
    case Policy::accelerate: return "accelerate";
    case Policy::reference: return "reference";
    }
    return "?";
}

RaceOutcome runRace(const RaceSetup& setup) {
    RaceOutcome out;
    HeadlessGame game(1920, 1080, setup.assetDir);
    // Straight to the title, which does the one-time set-up; the preloader only waits.
    if (!game.boot(GameServices{}, HeadlessGame::Start::title)) {
        out.result = "error";
        out.reason = game.error();
        return out;
    }
    Main* root = game.root.get();

    root->currentCar = setup.car;
    Main::removeAllChilds(*root);
    root->initiateGame(setup.level);

    ReferenceDriver driver;
    CourseWatch watch(setup.level);
    const double limitMs = setup.maxSeconds * 1000;
    while (topScreen(*root) == kRaceScreen) {
        switch (setup.policy) {
        case Policy::idle: root->resetKeys(); break;
        case Policy::accelerate:
            root->controls().drive(true, false, false, false);
            break;
        case Policy::reference:
            driver.drive(*root);
            if ((out.frames + 1) % 10 >= setup.throttlePercent / 10) root->controls().hold(Control::up, false);
            break;
        }
        game.frames(1);
        ++out.frames;
        if (topScreen(*root) != kRaceScreen) break;
        if (setup.observe) setup.observe(*root, out.frames);
        watch.look(*root, out);
        // The clock as the HUD last showed it, when a finish line is first touched.
        if (!out.playerMs && finished(*root->race->masina)) out.playerMs = root->race->gameTime;
        for (std::size_t i = 0; i < out.opponentMs.size() && i < root->race->arrayBoti.size(); ++i) {
            if (!out.opponentMs[i] && finished(*root->race->arrayBoti[i])) out.opponentMs[i] = root->race->gameTime;
        }
        if (root->race->gameTime >= limitMs) break;
    }
    out.endMs = root->race->gameTime;

    const std::string screen = topScreen(*root);
    if (screen == "Win" || screen == "Congratulations" || screen == "HarvestCongratulations") {
        out.result = "win";
        out.position = root->race->pozitie;
        out.medal = medalName(medalFor(setup.level, out.endMs));
    } else if (screen == "Lost") {
        out.result = "lost";
        out.reason = root->race->mesaj;
        if (root->race->pozitie > 0) out.position = root->race->pozitie;
    } else {
        out.result = "unfinished";
        root->resetLevel();
    }
    // A win keeps its run with the level's records; any other run is still with the recorder.
    if (const GhostRun* kept = root->records.ghost(setup.level)) {
        out.ghost = encodeGhost(*kept);
    } else if (root->ghostRecorder) {
        out.ghost = encodeGhost(root->ghostRecorder->take());
    }
    return out;
}

std::string describe(const RaceSetup& setup, const RaceOutcome& o) {
    std::string line = "level=" + std::to_string(setup.level) + " car=" + std::to_string(setup.car) +
                       " policy=" + policyName(setup.policy) + " result=" + o.result;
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
