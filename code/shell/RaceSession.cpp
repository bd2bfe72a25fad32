#include "code/shell/RaceSession.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "code/hosts/TouchOverlay.h"
#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/race/Race.h"
#include "code/race/RaceTime.h"
#include "code/race/Truck.h"
#include "code/race/Viewport.h"
#include "code/race/ViewportScroll.h"
#include "code/records/GhostCar.h"
#include "code/session/RaceEffects.h"
#include "code/session/RaceHud.h"
#include "code/session/RaceLayout.h"
#include "code/shell/Main.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/text/FormatText.h"

namespace tractor {

namespace {

std::string wholeNumber(double v) { return std::to_string(static_cast<long long>(v)); }

// A wreck's buzz: long enough to feel in the hand, short enough not to startle.
constexpr int kWreckBuzzMs = 300;

std::shared_ptr<pf::DisplayObject> spriteOf(const b2Body* body) {
    const BodyUserData* data = BodyUserData::of(body);
    return data ? data->display : nullptr;
}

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

RaceSession::RaceSession(Main& root) : root_(root) {}

RaceSession::~RaceSession() = default;

void RaceSession::wire(const char* path, void (Main::*handler)(pf::Event&)) {
    if (pf::DisplayObject* button = root_.childOf(interfata, path))
        subscriptions_.emplace_back(*button, pf::EventType::CLICK, &root_, handler);
}

void RaceSession::onClick(const char* path, std::function<void()> fn) {
    if (pf::DisplayObject* button = root_.childOf(interfata, path))
        subscriptions_.emplace_back(*button, pf::EventType::CLICK, pf::ListenerKey{this, path},
                                    [fn = std::move(fn)](pf::Event&) { fn(); });
}

void RaceSession::begin(double level) {
    Main& m = root_;
    pf::Application& app = m.app();
    // A Harvest course is the Harvest's to remember: the first season's current level
    // keeps its meaning while the second season is raced.
    // A player's course leaves both seasons' places as they are.
    if (!LevelStore::isCustom(static_cast<std::uint32_t>(level)) && !m.harvest().race(level))
        m.currentLevel() = level;
    levelContainer = std::make_shared<pf::Clip>();
    // A new world with an empty dinamicObjects; the contact rules play the run's sounds.
    race = std::make_unique<Race>(level, levelContainer, app.library());
    race->contactListener.playSound = m.sound().pickupSound();
    race->contactListener.soundOn = [&m] { return m.soundOn(); };

    levelGraphics = m.addStage("Level" + wholeNumber(level));
    if (levelGraphics) {
        levelGraphics->name = "graphics";
        levelContainer->addChild(levelGraphics);
    }
    m.constructLevel(*race->_world);

    m.addChild(levelContainer);
    levelContainer->scaleX = 1.2;
    levelContainer->scaleY = 1.2;
    levelContainer->x += m.STAGEOFFSETTO0();
    laidOutOffset_ = m.STAGEOFFSETTO0();

    screencontrol = m.addStage("ScreenControl");

    interfata = m.addStage("Interfata");
    // Rain or snow falls over the course, under the race display's plaques and buttons.
    const levelart::Weather weather = levelart::levelLook(static_cast<std::uint32_t>(level)).weather;
    if (auto* hud = dynamic_cast<pf::Container*>(interfata.get());
        hud && weather != levelart::Weather::clear) {
        if (auto fall = app.library().create(weather == levelart::Weather::rain ? "rainFall" : "snowFall")) {
            fall->name = "weather";
            hud->addChildAt(fall, 0);
        }
    }
    // The top bar keeps to the visible area's edges, as the pedals do.
    raceLayout.reset();
    if (auto* hud = dynamic_cast<pf::Container*>(interfata.get())) {
        raceLayout = std::make_unique<RaceLayout>(*hud);
        raceLayout->apply(RaceLayout::edgesOf(m.stageMetrics()));
    }
    if (auto* panel = m.childOf(interfata, "chenarPauza")) panel->visible = false;
    wire("chenarPauza.resumeBtn", &Main::doPause);
    onClick("chenarPauza.menuBtn", [&m] { m.screens().change([&m] { m.menuFromPause(); }, false); });
    onClick("moreg", [&m] { m.openStoreLink(); });
    Main::setText(m.childOf(interfata, "counter.levelPlate.levelName"),
                  levelart::levelTitle(static_cast<std::uint32_t>(level), m.words()));

    if (auto* sound = dynamic_cast<pf::Clip*>(m.childOf(interfata, "soundBtn"))) {
        if (!m.soundOn()) sound->gotoAndStop(2);
        sound->buttonMode = true;
        subscriptions_.emplace_back(*sound, pf::EventType::CLICK, &m, &Main::processSound);
    }

    m.initiateEveryTime();

    const pf::Point spawn = Race::spawnPoint(levelGraphics.get());
    const Tuning& tuning = m.tuning;
    race->addOpponents(spawn, tuning.nrBoti, tuning.opponentSpeeds(static_cast<std::uint32_t>(level)),
                       tuning.playerSuspensieFata, tuning.playerSuspensieSpate);

    startGhost();

    const auto car = static_cast<std::size_t>(m.currentCar());
    race->addPlayer(spawn, static_cast<int>(car), tuning.playerSpeed[car], tuning.playerSuspensieFata[car],
                    tuning.playerSuspensieSpate[car], m.upgrades()[car]);

    // At night the tractors drive with their lights on.
    if (levelart::levelLook(static_cast<std::uint32_t>(level)).lamps) {
        for (const auto& bot : race->arrayBoti) addHeadlight(*bot);
        if (race->masina) addHeadlight(*race->masina);
    }

    // The camera's first look must find the tractor where its body is, not at the origin.
    race->placeSprites();
    startGhostRecording();
    Viewport& camera = race->makeCamera(m.STAGEWIDTHScale(), Main::STAGEHEIGHT, m.STAGEOFFSETTO0());
    subscriptions_.emplace_back(camera, ViewportScroll::ON_SCROLL, this, &RaceSession::onScroll);
    camera.updateViewport();
    startRaceFeel(spawn.x);
    holdWhilePaused();

    pf::Stage& stage = app.stage();
    stage.focus = nullptr;
    subscriptions_.emplace_back(stage, pf::EventType::KEY_DOWN, &m, &Main::keyPressed_handler);
    subscriptions_.emplace_back(stage, pf::EventType::KEY_UP, &m, &Main::keyReleased_handler);

    subscriptions_.emplace_back(m, pf::EventType::ENTER_FRAME, this, &RaceSession::onFrame);

    Main::setText(m.childOf(interfata, "time"), pf::formatText(m.words().tr("Time: %s"), {raceTime(0)}));

    m.sound().startIdleEngine();

    // The worker makes the pictures of the countdown's frames ready while the first ones
    // are drawn, then the result screen's. What they push out is handed back in this frame,
    // which builds the course anyway: a screen's worth at once cost the race's start some
    // milliseconds, and one at a time a countdown frame one for each backdrop.
    resultPicturesAsked_ = false;
    app.renderContext().prepareImages("results", {});
    m.prepareRacePictures(level);
    prepareResultPictures();
    app.renderContext().releaseLetGo();
}

void RaceSession::startRace() {
    wire("pauseBtn", &Main::doPause);
    onClick("resetb", [&m = root_] { m.screens().change([&m] { m.restartRace(); }, false); });
    race->startRace(root_.clockMs());
}

void RaceSession::frame() {
    Main& m = root_;
    // The pointer would sit over the course: it hides while the race runs and the mouse
    // keeps still, and shows under the pause panel and the exit popup.
    m.app().hideCursorWhileStill(!m.pauzaOn() && !m.exitScreenPop());
    // Paused, unfocused or under the exit popup, nothing of the race moves: no step, no
    // camera, so it goes on from exactly where it stood, and no time is given away.
    if (m.pauzaOn() || m.exitScreenPop()) return;

    m.sound().engineSound(race->masina.get());
    race->drive({m.isUp(), m.isDown(), m.isLeft(), m.isRight(), m.controlPress(), m.spacePress()});
    if (controls.frames.size() < RunControls::kMaxFrames)
        controls.add(m.isUp(), m.isDown(), m.isLeft(), m.isRight(), race->start);
    // The race clock runs here, with the race; the HUD only shows it.
    if (race->start) race->tickClock(m.clockMs());
    m.updateInterface();

    const RaceEnd end = race->checkEnd();
    if (end.result != RaceEnd::Result::none) {
        if (onOver) onOver(end);
        return;
    }
    // About 50 frames before the result screen its outcome is known.
    if (!resultPicturesAsked_ && (race->report.levelPass || race->report.gameOver)) prepareResultPictures();

    if (effects) effects->liftShake();
    race->stepWorld(m.tuning.timeStep, m.tuning.velocityIterations, m.tuning.positionIterations, [this] {
        ghostFrame();
        if (effects) effects->frame(true);
    });
}

void RaceSession::holdWhilePaused() {
    const bool held = root_.pauzaOn() || root_.exitScreenPop();
    if (levelContainer) levelContainer->timelinesHeld = held;
    if (auto* countdown = dynamic_cast<pf::Container*>(root_.childOf(interfata, "counter")))
        countdown->timelinesHeld = held;
    if (auto* weather = dynamic_cast<pf::Container*>(root_.childOf(interfata, "weather")))
        weather->timelinesHeld = held;
}

void RaceSession::end() {
    Main& m = root_;
    m.app().hideCursorWhileStill(false);
    // The race display's buttons, the keys, the camera and the main loop stop reporting.
    subscriptions_.clear();
    // While the overlay is still on the display.
    if (auto* overlay = dynamic_cast<TouchOverlay*>(screencontrol.get())) overlay->removeEvents();

    effects.reset();
    raceHud.reset();
    ghostCar.reset();
    Main::removeAllChilds(m);
    raceLayout.reset();

    if (race) race->teardown();
    // The course is not shown again: its drawn ring and shapes (15 MB at 1080p) go now, not
    // when the next race replaces them, so the screens between races do not hold them too.
    if (levelGraphics && levelContainer) levelContainer->removeChild(levelGraphics.get());
    levelGraphics.reset();
}

void RaceSession::layOut() {
    Main& m = root_;
    if (!race || !levelContainer || levelContainer->parent() != &m) return;
    const RaceLayout::Edges edges = RaceLayout::edgesOf(m.stageMetrics());
    if (raceLayout) raceLayout->apply(edges);
    if (auto* overlay = dynamic_cast<TouchOverlay*>(screencontrol.get())) overlay->layOut(m.stageMetrics());
    // The course keeps its place against the visible area's left edge; the camera then
    // brings the tractor into the new dead zone.
    // A shake's offset is put back first: it would otherwise come back over the move.
    if (effects) effects->liftShake();
    levelContainer->x += m.STAGEOFFSETTO0() - laidOutOffset_;
    laidOutOffset_ = m.STAGEOFFSETTO0();
    race->resizeCamera(m.STAGEWIDTHScale(), Main::STAGEHEIGHT, m.STAGEOFFSETTO0());
}

void RaceSession::onScroll(pf::Event& e) {
    auto* scroll = e.as<ViewportScroll>();
    if (!scroll || !levelContainer) return;
    levelContainer->x += scroll->x;
    levelContainer->y += scroll->y;
}

void RaceSession::startGhost() {
    raceFrame = 0;
    controls.frames.clear();
    ghostRecorder.reset();
    ghostCar.reset();
    const GhostRun* best = root_.ghostToRace(static_cast<int>(root_.raceLevel()));
    if (root_.records.ghostOn && best && levelContainer) {
        ghostCar = std::make_unique<GhostCar>(*best, root_.app().library(), *levelContainer);
    }
}

void RaceSession::startGhostRecording() {
    if (!race || !race->masina) return;
    const Truck& t = *race->masina;
    ghostRecorder = std::make_unique<GhostRecorder>(static_cast<int>(root_.currentCar()), spriteOf(t.bodyB),
                                                    spriteOf(t.backWheel), spriteOf(t.frontWheel));
    ghostRecorder->capture();
}

void RaceSession::ghostFrame() {
    ++raceFrame;
    if (ghostRecorder) ghostRecorder->capture();
    if (ghostCar) ghostCar->show(raceFrame);
}

double RaceSession::finishLineX(double fallback) const {
    if (!race) return fallback;
    for (const b2Body* body = race->_world->GetBodyList(); body; body = body->GetNext()) {
        const BodyUserData* data = BodyUserData::of(body);
        if (!data || !data->display || data->name() != "finish") continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_polygon) continue;
            const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
            return b2Mul(body->GetTransform(), box->m_centroid).x;
        }
    }
    return fallback;
}

void RaceSession::startRaceFeel(double startX) {
    const auto& arrayBoti = race->arrayBoti;
    Truck* masina = race->masina.get();
    std::vector<const Truck*> rivals;
    for (const auto& bot : arrayBoti) rivals.push_back(bot.get());
    if (auto* hud = dynamic_cast<pf::Container*>(interfata.get())) {
        raceHud = std::make_unique<RaceHud>(*hud, *masina, rivals, startX, finishLineX(startX + 100),
                                            root_.words());
        raceHud->reducedMotion = root_.settings().reducedMotion;
        raceHud->markByShape(root_.settings().clearMarkers);
        raceHud->wrecked = [this] {
            if (root_.settings().vibration) root_.app().backend().vibrate(kWreckBuzzMs);
        };
    }
    if (!root_.juice()) return;
    std::vector<Truck*> drawnBelow;
    for (const auto& bot : arrayBoti) drawnBelow.push_back(bot.get());
    effects =
        std::make_unique<RaceEffects>(*levelContainer, *masina, drawnBelow, race->report,
                                      [this](const std::string& symbol) { root_.sound().playCue(symbol); });
    effects->reducedMotion = root_.settings().reducedMotion;
}

void RaceSession::prepareResultPictures() {
    if (!race) return;
    // As the race starts the player is taken to win it; once it is ending (a wreck or a
    // spike, or the finish line, first or not) the outcome is known, and a wrong guess is
    // put right with the 50 frames before the result screen to make it ready in.
    const bool ending = race->report.levelPass || race->report.gameOver;
    resultPicturesAsked_ = ending;
    const bool win = !ending || (!race->report.gameOver && race->pozitie == 1);
    pf::Application& app = root_.app();
    app.renderContext().prepareImages("results", app.library().artOf(win ? root_.winScreenName() : "Lost"));
}

}  // namespace tractor
