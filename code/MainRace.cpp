/*
 * Runs one race from setup to teardown. initiateGame builds the physics world, level picture,
 * controls, bots, player's tractor and camera, then hooks Update to each frame; startRace later
 * lets the tractors drive. Update steps the world and copies body positions to the sprites until a
 * finish or a loss has run its short delay, then shows the results. resetLevel undoes the setup.
 * Bodies are in metres and sprites in pixels, with world_scale between them.
 */
#include <box2d/box2d.h>

#include <string>

#include "code/Bot.h"
#include "code/BodyUserData.h"
#include "code/LevelLook.h"
#include "code/Main.h"
#include "code/RaceEffects.h"
#include "code/RaceHud.h"
#include "code/Truck.h"
#include "code/Viewport.h"
#include "code/ViewportScroll.h"
#include "code/custom_contact_listener.h"
#include "platform/display/Stage.h"
#include "screens/ScreenControl.h"

namespace tractor {

namespace {

std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

void Main::initiateGame(double level) {
    currentLevel = level;
    // Emptied before the old world is replaced, because placeSprites follows these body pointers
    // and they die with their world.
    dinamicObjects = {};
    levelContainer = std::make_shared<pf::Clip>();

    // Gravity is positive because y grows downwards, as on the screen.
    _world = std::make_unique<b2World>(b2Vec2(0, 10));
    _world->SetAllowSleeping(true);
    // The one listener of the run, made by initiateOnce.
    _world->SetContactListener(contactListener.get());

    levelGraphics = addStage("Level" + wholeNumber(currentLevel));
    if (levelGraphics) {
        levelGraphics->name = "graphics";
        levelContainer->addChild(levelGraphics);
    }
    constructLevel(*_world);

    addChild(levelContainer);
    levelContainer->scaleX = 1.2;
    levelContainer->scaleY = 1.2;
    levelContainer->x += STAGEOFFSETTO0;

    screencontrol = addStage("ScreenControl");

    interfata = addStage("Interfata");
    if (auto* panel = childOf(interfata, "chenarPauza")) panel->visible = false;
    wireClick(interfata, "chenarPauza.resumeBtn", true, &Main::doPause);
    wireClick(interfata, "chenarPauza.menuBtn", true);
    wireClick(interfata, "moreg", true);
    setText(childOf(interfata, "counter.levelPlate.levelName"), levelart::levelTitle(static_cast<std::uint32_t>(level)));

    if (auto* sound = dynamic_cast<pf::Clip*>(childOf(interfata, "soundBtn"))) {
        if (!soundOn) sound->gotoAndStop(2);
        sound->buttonMode = true;
        sound->addEventListener(pf::EventType::CLICK, this, &Main::processSound);
    }

    // Has to come before the bots, the camera and the idle sound: it empties arrayBoti, sets the
    // dreptunghi that Viewport receives and clears idleSndIsPlaying.
    initiateEveryTime();

    pf::Point spawn;
    if (auto* graphics = dynamic_cast<pf::Container*>(levelGraphics.get())) {
        if (auto* mark = graphics->getChildByName("carPosition")) spawn = {mark->x / world_scale, mark->y / world_scale};
    }

    // Levels count from 1 and rows from 0, so level 3 reads row 2. Level 0 would wrap to a huge
    // index.
    const auto levelIndex = static_cast<std::size_t>(currentLevel) - 1;
    // The first bot is type 4 and starts 4 m to the right of the player; the next is type 5 at 5
    // m. The type also picks the suspension, from the same arrays the player's car number indexes.
    for (int i = 0; i < nrBoti; ++i) {
        const int type = 4 + i;
        auto bot = std::make_shared<Bot>(_world.get(), world_scale, levelContainer, app_.library());
        bot->setProperties(b2Vec2(static_cast<float>(spawn.x + 4 + i), static_cast<float>(spawn.y)),
                           "Bot" + std::to_string(type), speedArray[levelIndex][i], 0.2, playerSuspensieFata[type],
                           playerSuspensieSpate[type], 0);
        arrayBoti.push_back(bot);
    }

    const auto car = static_cast<std::size_t>(currentCar);
    masina = std::make_shared<Truck>(_world.get(), world_scale, levelContainer, app_.library());
    masina->setProperties(b2Vec2(static_cast<float>(spawn.x), static_cast<float>(spawn.y)), "Bot" + wholeNumber(currentCar),
                          playerSpeed[car], 0.1, playerSuspensieFata[car], playerSuspensieSpate[car], upgrades[car]);

    BodyUserData* chassis = BodyUserData::of(masina->bodyB);
    playerCar = chassis ? chassis->display.get() : nullptr;

    // The camera's first look must find the tractor where its body is, not at the origin.
    placeSprites();
    viewport =
        std::make_shared<Viewport>(dreptunghi, levelContainer.get(), playerCar, STAGEWIDTHScale, STAGEHEIGHT);
    // Connected before the first updateViewport, so a scroll sent by that call already moves the
    // level.
    viewport->addEventListener(ViewportScroll::ON_SCROLL, this, &Main::onScroll);
    viewport->updateViewport();
    startRaceFeel(spawn.x);
    holdRaceWhilePaused();

    pf::Stage& stage = app_.stage();
    stage.focus = nullptr;
    stage.addEventListener(pf::EventType::KEY_DOWN, this, &Main::keyPressed_handler);
    stage.addEventListener(pf::EventType::KEY_UP, this, &Main::keyReleased_handler);

    addEventListener(pf::EventType::ENTER_FRAME, this, &Main::Update);

    setText(childOf(interfata, "time"), "Time: 00:00:00");

    if (soundOn) {
        idleSndIsPlaying = true;
        idleCh = playLoop(idleSnd, 0.8);
    }
}

// Puts the state of one race back to its start. A pozitie of -1 means the place is not worked out
// yet, and timeBeforEndScreen counts frames: 50 last about 1.7 seconds at 30 frames a second.
void Main::initiateEveryTime() {
    resetKeys();
    dreptunghi = {STAGEWIDTHScale / 2.5, STAGEHEIGHT / 2.0, 1, 1};
    gameOver = false;
    timeBeforEndScreen = 50;
    levelPass = false;
    accIsPlaying = false;
    levelpoints = 0;
    pozitie = -1;
    pauzaOn = false;
    arrayBoti = {};
    start = false;
    idleSndIsPlaying = false;
    goToGarage = false;
}

// Pause and reset get their click handlers here, not in initiateGame, so they do not answer during
// the countdown. The clock starts here too, which keeps the countdown out of the race time.
void Main::startRace() {
    wireClick(interfata, "pauseBtn", true, &Main::doPause);
    wireClick(interfata, "resetb", true);
    initialTime = clockMs();
    gameTime = 0;
    start = true;
}

void Main::Update(pf::Event&) {
    // Paused, unfocused or under the exit popup, nothing of the race moves: no step, no
    // camera, so it goes on from exactly where it stood, and no time is given away.
    if (pauzaOn || exitScreenPop) return;

    engineSound();

    // Before the start no keys are passed on, yet the world below still steps, so the tractors can
    // settle on the ground. Bots simply hold "up" until they finish.
    if (start) {
        if (!masina->finished && masina->life > 0) {
            masina->getKeys(isUp, isDown, isLeft, isRight, controlPress, spacePress);
        }
        for (const auto& bot : arrayBoti) {
            if (!bot->finished) bot->getKeys(true, false, false, false, false, false);
        }
    }

    updateInterface();

    if (masina->life <= 0) {
        gameOver = true;
        mesaj = "Your tractor is heavily damaged";
    }

    if (gameOver) {
        timeBeforEndScreen -= 1;
        // Each decrement is tested at once, so zero is not skipped even if gameOver and levelPass
        // both count down in one frame. Later frames go negative, so the results are not shown
        // twice.
        if (timeBeforEndScreen == 0) {
            // With life left, the loss did not come from damage, so the damage message set above
            // does not apply.
            if (masina->life > 0) mesaj = "You hit a spike";
            result = "lost";
            showResults();
            stopEngineSounds();
            return;
        }
    }

    if (levelPass) {
        // Worked out once, on the first frame after the finish: one bot already home gives place
        // 2. Bots arriving during the delay no longer change it.
        if (pozitie == -1) {
            pozitie = 1;
            for (const auto& bot : arrayBoti) {
                if (bot->finished) ++pozitie;
            }
        }
        timeBeforEndScreen -= 1;
        if (timeBeforEndScreen == 0) {
            if (pozitie == 1) {
                result = "win";
            } else {
                result = "lost";
                mesaj = "You have to finish on first place. Your current position was " + std::to_string(pozitie) + ".";
            }
            totalPoints += levelpoints;
            showResults();
            stopEngineSounds();
            return;
        }
    }

    if (effects) effects->liftShake();
    // The camera follows the sprites as the previous frame left them; then the bodies move and
    // placeSprites brings the sprites up to date.
    viewport->updateViewport();
    _world->Step(static_cast<float>(timeStep), velocityIterations, positionIterations);
    placeSprites();
    if (effects) effects->frame(true);
    _world->ClearForces();
}

// Copies each body's position and angle to its sprite, turning metres into pixels and radians into
// degrees. Bodies without user data or a display are skipped.
void Main::placeSprites() {
    for (b2Body* body : dinamicObjects) {
        BodyUserData* data = BodyUserData::of(body);
        if (!data || !data->display) continue;
        pf::DisplayObject& sprite = *data->display;
        const b2Vec2 p = body->GetPosition();
        sprite.x = p.x * world_scale;
        sprite.y = p.y * world_scale;
        sprite.rotation = static_cast<double>(body->GetAngle()) * 180 / pf::kPi;
        if (sprite.name == "Roata") sprite.rotation += 0.01;
    }
}

// Writes the flag both ways, so it must run after each change of pauzaOn or exitScreenPop, on
// resuming as well as on pausing.
void Main::holdRaceWhilePaused() {
    const bool held = pauzaOn || exitScreenPop;
    if (levelContainer) levelContainer->timelinesHeld = held;
    if (auto* countdown = dynamic_cast<pf::Container*>(childOf(interfata, "counter"))) countdown->timelinesHeld = held;
}

// Takes the listeners off while the buttons can still be found by name, then clears the screen,
// then the bodies. The stage outlives the race, so key handlers left on it would go on firing.
void Main::resetLevel() {
    wireClick(interfata, "moreg", false);
    wireClick(interfata, "chenarPauza.resumeBtn", false, &Main::doPause);
    wireClick(interfata, "chenarPauza.menuBtn", false);
    wireClick(interfata, "resetb", false);
    wireClick(interfata, "pauseBtn", false, &Main::doPause);
    wireClick(interfata, "soundBtn", false, &Main::processSound);

    pf::Stage& stage = app_.stage();
    stage.removeEventListener(pf::EventType::KEY_DOWN, this, &Main::keyPressed_handler);
    stage.removeEventListener(pf::EventType::KEY_UP, this, &Main::keyReleased_handler);

    if (auto* overlay = dynamic_cast<ScreenControl*>(screencontrol.get())) overlay->removeEvents();

    removeEventListener(pf::EventType::ENTER_FRAME, this, &Main::Update);

    stopRaceFeel();
    removeAllChilds(*this);

    if (_world) removeAllBodies(*_world);
    // Comes after the bodies: destroying a touching body reports the end of contact to the
    // listener, which may still need the user data.
    BodyUserData::releaseAll();
}

// The next pointer is read first because DestroyBody frees the body. Box2D does not allow this
// during a Step.
void Main::removeAllBodies(b2World& world) {
    b2Body* body = world.GetBodyList();
    while (body) {
        b2Body* next = body->GetNext();
        world.DestroyBody(body);
        body = next;
    }
}

// Clears the four directions; spacePress and controlPress keep their values.
void Main::resetKeys() {
    isUp = false;
    isDown = false;
    isLeft = false;
    isRight = false;
}

// The event carries a shift, not a position, so it is added to where the level stands.
void Main::onScroll(pf::Event& e) {
    auto* scroll = e.as<ViewportScroll>();
    if (!scroll || !levelContainer) return;
    levelContainer->x += scroll->x;
    levelContainer->y += scroll->y;
}

}  // namespace tractor
