/*
 * Runs one race on a Box2D world: it creates the tractors, advances them frame by frame and
 * destroys the bodies at the end. Set-up goes in order through initiateEveryTime, the opponents
 * and player, then the camera, which takes the player's sprite. A frame goes through drive,
 * tickClock, checkEnd and stepWorld; contacts met in the step are written to report, which
 * checkEnd reads in the next frame. Until startRace sets start, drive and tickClock do nothing,
 * while stepWorld still moves the world.
 */
#include "code/race/Race.h"

#include "code/race/Bot.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "platform/text/MessageCatalogue.h"

namespace tractor {

Race::Race(double level, std::shared_ptr<pf::Clip> levelContainer, pf::Library& library)
    : _world(std::make_unique<b2World>(b2Vec2(0, 10))),
      levelContainer(std::move(levelContainer)),
      currentLevel(level),
      library_(library) {
    _world->SetAllowSleeping(true);
    // The world keeps a plain pointer to this member, so the listener has to stay at its address
    // while the world exists.
    _world->SetContactListener(&contactListener);
    contactListener.currentLevel = level;
}

Race::~Race() {
    // The camera and the tractors point into the world; the world goes last.
    viewport.reset();
    masina.reset();
    arrayBoti.clear();
    _world.reset();
}

// Has to run before addOpponents, since it empties arrayBoti. It leaves masina, mesaj,
// report.events and the clock as they are.
void Race::initiateEveryTime(double stageWidthScale, double stageHeight) {
    dreptunghi = {stageWidthScale / 2.5, stageHeight / 2.0, 1, 1};
    report.gameOver = false;
    timeBeforEndScreen = 50;
    report.levelPass = false;
    report.levelpoints = 0;
    pozitie = -1;
    scored = false;
    arrayBoti = {};
    start = false;
}

pf::Point Race::spawnPoint(const pf::DisplayObject* levelGraphics) {
    const auto* graphics = dynamic_cast<const pf::Container*>(levelGraphics);
    const pf::DisplayObject* mark = graphics ? graphics->getChildByName("carPosition") : nullptr;
    if (!mark) return {};
    return {mark->x / world_scale, mark->y / world_scale};
}

void Race::addOpponents(pf::Point spawn, int count, const std::vector<double>& topSpeeds,
                        const std::vector<double>& front, const std::vector<double>& back) {
    for (int i = 0; i < count; ++i) {
        // With i = 1 the opponent is type 5, placed 5 m ahead, with front[5] and back[5]; so
        // topSpeeds needs count entries and the two force tables 4 + count.
        const auto type = static_cast<std::size_t>(4 + i);
        addOpponent(b2Vec2(static_cast<float>(spawn.x + 4 + i), static_cast<float>(spawn.y)), 4 + i,
                    topSpeeds[static_cast<std::size_t>(i)], front[type], back[type]);
    }
}

void Race::addOpponent(b2Vec2 at, int type, double topSpeed, double front, double back) {
    auto bot = std::make_shared<Bot>(_world.get(), world_scale, levelContainer, library_, bodies);
    bot->setProperties(at, "Bot" + std::to_string(type), topSpeed, 0.2, front, back, 0);
    arrayBoti.push_back(bot);
}

void Race::addPlayer(b2Vec2 at, int car, double topSpeed, double front, double back, double upgrade) {
    masina = std::make_shared<Truck>(_world.get(), world_scale, levelContainer, library_, bodies);
    masina->setProperties(at, "Bot" + std::to_string(car), topSpeed, 0.1, front, back, upgrade);
    // playerCar is a plain pointer that does not keep the sprite alive. The camera is handed its
    // current value, so makeCamera has to come after this.
    BodyUserData* chassis = BodyUserData::of(masina->bodyB);
    playerCar = chassis ? chassis->display.get() : nullptr;
}

Viewport& Race::makeCamera(double stageWidthScale, double stageHeight, double stageOffset) {
    viewport = std::make_shared<Viewport>(dreptunghi, levelContainer.get(), playerCar, stageWidthScale,
                                          stageHeight, stageOffset);
    return *viewport;
}

void Race::resizeCamera(double stageWidthScale, double stageHeight, double stageOffset) {
    // Written in place, because the camera refers to this very rectangle.
    dreptunghi = {stageWidthScale / 2.5, stageHeight / 2.0, 1, 1};
    if (viewport) viewport->setStage(stageWidthScale, stageHeight, stageOffset);
}

void Race::startRace(double nowMs) {
    initialTime = nowMs;
    gameTime = 0;
    start = true;
}

void Race::tickClock(double nowMs) {
    if (!start) return;
    // Started at 4000 and ticked at 4033 and 4066, this adds 33 twice, 66 ms in all. The countdown
    // is left out because startRace sets initialTime.
    gameTime += nowMs - initialTime;
    initialTime = nowMs;
}

void Race::drive(const DriveControls& c) {
    if (!start) return;
    if (!masina->finished && masina->life > 0) {
        masina->getKeys(c.up, c.down, c.left, c.right, c.control, c.space);
    }
    for (const auto& bot : arrayBoti) {
        if (!bot->finished) bot->getKeys(true, false, false, false, false, false);
    }
}

RaceEnd Race::checkEnd() {
    RaceEnd end;
    if (masina->life <= 0) {
        report.gameOver = true;
        mesaj = pf::N_("Your tractor is heavily damaged");
    }

    if (report.gameOver) {
        // The counter starts at 50 and only the exact step to 0 gives a result, so with just this
        // flag set the 50th call reports the loss and later calls return none.
        timeBeforEndScreen -= 1;
        if (timeBeforEndScreen == 0) {
            if (masina->life > 0) mesaj = pf::N_("You hit a spike");
            end.result = RaceEnd::Result::lost;
            end.mesaj = mesaj;
            return end;
        }
    }

    if (report.levelPass) {
        // The place is fixed on the first frame that sees levelPass: one opponent already finished
        // gives 2, and those finishing during the countdown change nothing.
        if (pozitie == -1) {
            pozitie = 1;
            for (const auto& bot : arrayBoti) {
                if (bot->finished) ++pozitie;
            }
        }
        timeBeforEndScreen -= 1;
        if (timeBeforEndScreen == 0) {
            if (pozitie == 1) {
                end.result = RaceEnd::Result::win;
            } else {
                end.result = RaceEnd::Result::lost;
                mesaj = "You have to finish on first place. Your current position was " +
                        std::to_string(pozitie) + ".";
                end.mesaj = mesaj;
            }
            end.scored = true;
            scored = true;
        }
    }
    return end;
}

void Race::stepWorld(double timeStep, int velocityIterations, int positionIterations,
                     const std::function<void()>& looks) {
    viewport->updateViewport();
    _world->Step(static_cast<float>(timeStep), velocityIterations, positionIterations);
    placeSprites();
    if (looks) looks();
    _world->ClearForces();
}

void Race::placeSprites() {
    for (b2Body* body : bodies.dinamicObjects) {
        BodyUserData* data = BodyUserData::of(body);
        if (!data || !data->display) continue;
        pf::DisplayObject& sprite = *data->display;
        const b2Vec2 p = body->GetPosition();
        sprite.x = p.x * world_scale;
        sprite.y = p.y * world_scale;
        sprite.rotation = static_cast<double>(body->GetAngle()) * 180 / pf::kPi;
        if (sprite.name == "Roata") sprite.rotation += 0.01;
    }
    for (const RaceBodies::Pictured& p : bodies.pictured) {
        const b2Vec2 at = p.body->GetPosition();
        p.picture->x = at.x * world_scale;
        p.picture->y = at.y * world_scale;
        p.picture->rotation = static_cast<double>(p.body->GetAngle()) * 180 / pf::kPi;
    }
}

void Race::teardown() {
    // Destroying a body ends its touching contacts, which calls the listener, and the bodies hold
    // plain pointers to their user data; the data therefore has to outlive them.
    removeAllBodies(*_world);
    bodies.releaseAll();
}

// Must not be called during Step or from a contact callback, because Box2D does not allow bodies
// to be destroyed while the world is locked.
void Race::removeAllBodies(b2World& world) {
    // The successor is taken before the body goes.
    b2Body* body = world.GetBodyList();
    while (body) {
        b2Body* next = body->GetNext();
        world.DestroyBody(body);
        body = next;
    }
}

}  // namespace tractor
