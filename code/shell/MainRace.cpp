#include <box2d/box2d.h>

#include <iterator>
#include <string>

#include "code/race/Bot.h"
#include "code/art/LevelLook.h"
#include "code/shell/Main.h"
#include "platform/text/FormatText.h"
#include "code/session/RaceEffects.h"
#include "code/session/RaceHud.h"
#include "code/session/RaceLayout.h"
#include "code/hosts/TouchOverlay.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "code/race/ViewportScroll.h"
#include "code/race/Race.h"
#include "code/records/GhostCar.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace tractor {

namespace {

std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

namespace {

/// A beam of light reaching forward from the front of a tractor's body: 140 long, from
/// 6 high at the lamp to 60 at the far end, fading out along its length. Drawn as shaded
/// quads rather than a picture: a linear fade is exactly what shading between corners
/// gives, and filling it costs a fraction of sampling a turned, scaled picture on every
/// frame. Its long edges fade out over two units, as soft as the picture's were.
void addHeadlight(Truck& truck) {
    if (!truck.corpMasina) return;
    const pf::Rect body = truck.corpMasina->getBounds(truck.corpMasina.get());
    auto beam = std::make_shared<pf::Shape>();
    // Along its length: where, half its height there, and its light.
    struct Stop {
        double x, half;
        pf::Color light;
    };
    const Stop stops[] = {{0, 3, {0xff, 0xf6, 0xc8, 191}},
                          {70, 16.5, {0xff, 0xe9, 0xa0, 77}},
                          {140, 30, {0xff, 0xe9, 0xa0, 0}}};
    for (std::size_t i = 0; i + 1 < std::size(stops); ++i) {
        const Stop& a = stops[i];
        const Stop& b = stops[i + 1];
        pf::Color outA = a.light, outB = b.light;
        outA.a = outB.a = 0;
        beam->addPolygon({{a.x, -a.half + 1}, {b.x, -b.half + 1}, {b.x, b.half - 1}, {a.x, a.half - 1}},
                         {a.light, b.light, b.light, a.light});
        for (const double side : {-1.0, 1.0}) {
            beam->addPolygon({{a.x, side * (a.half - 1)},
                              {b.x, side * (b.half - 1)},
                              {b.x, side * (b.half + 1)},
                              {a.x, side * (a.half + 1)}},
                             {a.light, b.light, outB, outA});
        }
    }
    beam->name = "headlight";
    beam->alpha = 0.7;
    beam->x = body.x + body.width - 8;
    beam->y = body.y + body.height * 0.6;
    truck.corpMasina->addChild(beam);
}

}  // namespace

void Main::initiateGame(double level) {
    // A Harvest course is the Harvest's to remember: the first season's current level
    // keeps its meaning while the second season is raced.
    if (!harvest.race(level)) currentLevel = level;
    levelContainer = std::make_shared<pf::Clip>();
    // A new world with an empty dinamicObjects; the contact rules play the run's sounds.
    race = std::make_unique<Race>(level, levelContainer, app_.library());
    race->contactListener.playSound = pickupSound;
    race->contactListener.soundOn = [this] { return soundOn; };

    levelGraphics = addStage("Level" + wholeNumber(level));
    if (levelGraphics) {
        levelGraphics->name = "graphics";
        levelContainer->addChild(levelGraphics);
    }
    constructLevel(*race->_world);

    addChild(levelContainer);
    levelContainer->scaleX = 1.2;
    levelContainer->scaleY = 1.2;
    levelContainer->x += STAGEOFFSETTO0;
    raceLaidOutOffset_ = STAGEOFFSETTO0;

    screencontrol = addStage("ScreenControl");

    interfata = addStage("Interfata");
    // Rain or snow falls over the course, under the race display's plaques and buttons.
    const levelart::Weather weather = levelart::levelLook(static_cast<std::uint32_t>(level)).weather;
    if (auto* hud = dynamic_cast<pf::Container*>(interfata.get()); hud && weather != levelart::Weather::clear) {
        if (auto fall = app_.library().create(weather == levelart::Weather::rain ? "rainFall" : "snowFall")) {
            fall->name = "weather";
            hud->addChildAt(fall, 0);
        }
    }
    // The top bar keeps to the visible area's edges, as the pedals do.
    raceLayout.reset();
    if (auto* hud = dynamic_cast<pf::Container*>(interfata.get())) {
        raceLayout = std::make_unique<RaceLayout>(*hud);
        raceLayout->apply(RaceLayout::edgesOf(metrics_));
    }
    if (auto* panel = childOf(interfata, "chenarPauza")) panel->visible = false;
    wireClick(interfata, "chenarPauza.resumeBtn", true, &Main::doPause);
    wireClick(interfata, "chenarPauza.menuBtn", true);
    wireClick(interfata, "moreg", true);
    setText(childOf(interfata, "counter.levelPlate.levelName"), levelart::levelTitle(static_cast<std::uint32_t>(level), words()));

    if (auto* sound = dynamic_cast<pf::Clip*>(childOf(interfata, "soundBtn"))) {
        if (!soundOn) sound->gotoAndStop(2);
        sound->buttonMode = true;
        sound->addEventListener(pf::EventType::CLICK, this, &Main::processSound);
    }

    initiateEveryTime();

    const pf::Point spawn = Race::spawnPoint(levelGraphics.get());
    const auto levelIndex = static_cast<std::size_t>(level) - 1;
    race->addOpponents(spawn, tuning.nrBoti, tuning.speedArray[levelIndex], tuning.playerSuspensieFata,
                       tuning.playerSuspensieSpate);

    startGhost();

    const auto car = static_cast<std::size_t>(currentCar);
    race->addPlayer(spawn, static_cast<int>(car), tuning.playerSpeed[car], tuning.playerSuspensieFata[car],
                    tuning.playerSuspensieSpate[car], upgrades[car]);

    // At night the tractors drive with their lights on.
    if (levelart::levelLook(static_cast<std::uint32_t>(level)).lamps) {
        for (const auto& bot : race->arrayBoti) addHeadlight(*bot);
        if (race->masina) addHeadlight(*race->masina);
    }

    // The camera's first look must find the tractor where its body is, not at the origin.
    race->placeSprites();
    startGhostRecording();
    Viewport& camera = race->makeCamera(STAGEWIDTHScale, STAGEHEIGHT, STAGEOFFSETTO0);
    camera.addEventListener(ViewportScroll::ON_SCROLL, this, &Main::onScroll);
    camera.updateViewport();
    startRaceFeel(spawn.x);
    holdRaceWhilePaused();

    pf::Stage& stage = app_.stage();
    stage.focus = nullptr;
    stage.addEventListener(pf::EventType::KEY_DOWN, this, &Main::keyPressed_handler);
    stage.addEventListener(pf::EventType::KEY_UP, this, &Main::keyReleased_handler);

    addEventListener(pf::EventType::ENTER_FRAME, this, &Main::Update);

    setText(childOf(interfata, "time"), pf::formatText(words().tr("Time: %s"), {raceTime(0)}));

    if (soundOn) {
        idleSndIsPlaying = true;
        idleCh = playLoop(idleSnd, 0.8);
    }

    // The worker makes the pictures of the countdown's frames ready while the first ones
    // are drawn, then the result screen's. What they push out is handed back in this frame,
    // which builds the course anyway: a screen's worth at once cost the race's start some
    // milliseconds, and one at a time a countdown frame one for each backdrop.
    resultPicturesAsked_ = false;
    app_.renderContext().prepareImages("results", {});
    prepareRacePictures(level);
    prepareResultPictures();
    app_.renderContext().releaseLetGo();
}

double Main::raceLevel() const { return race ? race->currentLevel : currentLevel; }

void Main::initiateEveryTime() {
    resetKeys();
    race->initiateEveryTime(STAGEWIDTHScale, STAGEHEIGHT);
    accIsPlaying = false;
    pauzaOn = false;
    idleSndIsPlaying = false;
    goToGarage = false;
}

void Main::startRace() {
    wireClick(interfata, "pauseBtn", true, &Main::doPause);
    wireClick(interfata, "resetb", true);
    race->startRace(clockMs());
}

void Main::Update(pf::Event&) {
    // The pointer would sit over the course: it hides while the race runs and the mouse
    // keeps still, and shows under the pause panel and the exit popup.
    app_.hideCursorWhileStill(!pauzaOn && !exitScreenPop);
    // Paused, unfocused or under the exit popup, nothing of the race moves: no step, no
    // camera, so it goes on from exactly where it stood, and no time is given away.
    if (pauzaOn || exitScreenPop) return;

    engineSound();
    race->drive({isUp, isDown, isLeft, isRight, controlPress, spacePress});
    updateInterface();

    const RaceEnd end = race->checkEnd();
    if (end.result != RaceEnd::Result::none) {
        result = end.result == RaceEnd::Result::win ? "win" : "lost";
        showResults();
        stopEngineSounds();
        return;
    }
    // About 50 frames before the result screen its outcome is known.
    if (!resultPicturesAsked_ && (race->report.levelPass || race->report.gameOver)) prepareResultPictures();

    if (effects) effects->liftShake();
    race->stepWorld(tuning.timeStep, tuning.velocityIterations, tuning.positionIterations, [this] {
        ghostFrame();
        if (effects) effects->frame(true);
    });
}

void Main::holdRaceWhilePaused() {
    const bool held = pauzaOn || exitScreenPop;
    if (levelContainer) levelContainer->timelinesHeld = held;
    if (auto* countdown = dynamic_cast<pf::Container*>(childOf(interfata, "counter"))) countdown->timelinesHeld = held;
    if (auto* weather = dynamic_cast<pf::Container*>(childOf(interfata, "weather"))) weather->timelinesHeld = held;
}

void Main::resetLevel() {
    app_.hideCursorWhileStill(false);
    wireClick(interfata, "moreg", false);
    wireClick(interfata, "chenarPauza.resumeBtn", false, &Main::doPause);
    wireClick(interfata, "chenarPauza.menuBtn", false);
    wireClick(interfata, "resetb", false);
    wireClick(interfata, "pauseBtn", false, &Main::doPause);
    wireClick(interfata, "soundBtn", false, &Main::processSound);

    pf::Stage& stage = app_.stage();
    stage.removeEventListener(pf::EventType::KEY_DOWN, this, &Main::keyPressed_handler);
    stage.removeEventListener(pf::EventType::KEY_UP, this, &Main::keyReleased_handler);

    if (auto* overlay = dynamic_cast<TouchOverlay*>(screencontrol.get())) overlay->removeEvents();

    removeEventListener(pf::EventType::ENTER_FRAME, this, &Main::Update);

    stopRaceFeel();
    ghostCar.reset();
    removeAllChilds(*this);
    raceLayout.reset();

    if (race) race->teardown();
    // The course is not shown again: its drawn ring and shapes (15 MB at 1080p) go now, not
    // when the next race replaces them, so the screens between races do not hold them too.
    if (levelGraphics && levelContainer) levelContainer->removeChild(levelGraphics.get());
    levelGraphics.reset();
}

void Main::removeAllBodies(b2World& world) { Race::removeAllBodies(world); }

void Main::resetKeys() { controls_.resetKeys(); }

void Main::onScroll(pf::Event& e) {
    auto* scroll = e.as<ViewportScroll>();
    if (!scroll || !levelContainer) return;
    levelContainer->x += scroll->x;
    levelContainer->y += scroll->y;
}

}  // namespace tractor
