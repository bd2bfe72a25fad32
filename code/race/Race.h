#pragma once

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "code/race/RaceBodies.h"
#include "code/race/RaceReport.h"
#include "code/race/Units.h"
#include "code/race/custom_contact_listener.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/library/Library.h"

namespace tractor {

class Bot;
class Truck;
class Viewport;

/// The controls a tractor is given for one frame.
struct DriveControls {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool control = false;
    bool space = false;
};

/// How a frame of the race ended it, if it did.
struct RaceEnd {
    enum class Result { none, lost, win };
    Result result = Result::none;
    /// The lost screen's message (empty for a win).
    std::string mesaj;
    /// The race's points are to be added to the player's (the finish countdown ran out).
    bool scored = false;
};

/// One race: its physics world with the contact rules, the user data of its bodies, the
/// tractors, the camera and the race clock. It draws into the level container it is given
/// and reports what happened through its report and the end of a frame; it writes no
/// state of the shell. It lives from one race's set-up until the next replaces it, so its
/// results can be read after its teardown.
class Race {
public:
    /// A world with gravity (0, 10) m/s^2 and sleeping allowed, whose contacts run the
    /// rules. `levelContainer` receives the tractors' sprites.
    Race(double level, std::shared_ptr<pf::Clip> levelContainer, pf::Library& library);
    ~Race();

    static constexpr double world_scale = kPixelsPerMetre;
    Race(const Race&) = delete;
    Race& operator=(const Race&) = delete;

    /// The per-race state as a race set-up leaves it (part of initiateEveryTime): flags,
    /// counters, no opponents, not started, and the camera's dead zone for a visible
    /// area `stageWidthScale` wide.
    void initiateEveryTime(double stageWidthScale, double stageHeight);

    /// Where the tractors start: the level graphics' child `carPosition`, in metres (the
    /// origin when there is none).
    static pf::Point spawnPoint(const pf::DisplayObject* levelGraphics);
    /// An opponent of `type` (4 or 5) at `at`, metres.
    void addOpponent(b2Vec2 at, int type, double topSpeed, double front, double back);
    /// `count` opponents, in order: the i-th is truck type 4 + i, 4 + i metres ahead of the
    /// spawn point (metres), with its top speed from `topSpeeds` and the suspension forces
    /// of its type from the two tables.
    void addOpponents(pf::Point spawn, int count, const std::vector<double>& topSpeeds,
                      const std::vector<double>& front, const std::vector<double>& back);
    /// The player's tractor `car` at the spawn point (metres).
    void addPlayer(pf::Point spawn, int car, double topSpeed, double front, double back, double upgrade) {
        addPlayer(b2Vec2(static_cast<float>(spawn.x), static_cast<float>(spawn.y)), car, topSpeed, front,
                  back, upgrade);
    }
    /// The player's tractor at the spawn point; `playerCar` becomes its chassis sprite.
    void addPlayer(b2Vec2 at, int car, double topSpeed, double front, double back, double upgrade);
    /// The camera on the dead zone, following the player's chassis sprite.
    Viewport& makeCamera(double stageWidthScale, double stageHeight, double stageOffset);
    /// The screen changed shape mid-race: the dead zone and the camera's bounds follow it.
    void resizeCamera(double stageWidthScale, double stageHeight, double stageOffset);

    /// The countdown is over: controls apply and the race clock runs from `nowMs`.
    void startRace(double nowMs);
    /// The race clock takes the milliseconds since it last ran.
    void tickClock(double nowMs);

    /// Part A's control step: the player's tractor, unless finished or wrecked as last read,
    /// takes `controls`; every unfinished opponent accelerates. Only once started.
    void drive(const DriveControls& controls);
    /// Part A's wreck test and the two end countdowns.
    RaceEnd checkEnd();
    /// Each body of dinamicObjects puts its sprite where it is (pixels, degrees), then each
    /// pictured body its picture.
    void placeSprites();
    /// Part B: the camera, one physics step, the sprites to their bodies, forces cleared;
    /// `looks` runs once the sprites stand where their bodies are.
    void stepWorld(double timeStep, int velocityIterations, int positionIterations,
                   const std::function<void()>& looks = {});

    /// The teardown's part: every body of the world destroyed, then their user data freed.
    void teardown();
    /// Destroys every body of a world, and with them their fixtures, joints and contacts.
    static void removeAllBodies(b2World& world);

    std::unique_ptr<b2World> _world;
    RaceBodies bodies;
    RaceReport report;
    custom_contact_listener contactListener{report};
    std::shared_ptr<pf::Clip> levelContainer;

    std::shared_ptr<Truck> masina;
    pf::DisplayObject* playerCar = nullptr;
    std::vector<std::shared_ptr<Bot>> arrayBoti;
    std::shared_ptr<Viewport> viewport;
    /// The camera's dead zone, stage pixels; the camera holds it by reference.
    pf::Rect dreptunghi;

    double currentLevel = 1;
    bool start = false;
    int timeBeforEndScreen = 50;
    int pozitie = -1;
    std::string mesaj;
    /// The finish countdown ran out, first or not: the race's points count.
    bool scored = false;
    /// Race clock (milliseconds).
    double initialTime = 0;
    double gameTime = 0;

private:
    pf::Library& library_;
};

}  // namespace tractor
