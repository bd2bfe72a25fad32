#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "code/hosts/FollowsResize.h"
#include "code/hosts/TouchOverlay.h"
#include "code/race/Race.h"
#include "code/records/GhostCar.h"
#include "code/records/WorldRecords.h"
#include "code/session/RaceEffects.h"
#include "code/session/RaceHud.h"
#include "code/session/RaceLayout.h"
#include "code/shell/DisplayScaling.h"
#include "code/shell/GameLanguage.h"
#include "code/shell/GamepadControls.h"
#include "code/shell/Main.h"
#include "code/shell/TitleScreen.h"
#include "code/shell/TractorGreeting.h"
#include "code/shell/WorldGhosts.h"
#include "platform/text/Languages.h"

namespace tractor {

Main::Main(pf::Application& app, GameServices services) : app_(app), services_(services) {
    session_.onOver = [this](const RaceEnd& end) { raceOver(end); };
    // Changes of screen are carried out once the event that asked for them is over.
    app_.setAfterEvents([this, alive = aliveToken()] {
        if (!alive.expired()) screens_.applyPending();
    });
    missing_.fillIn(services_);
    sound_ = std::make_unique<GameSound>(*services_.audio, settings_, controls_);
    ads_ = std::make_unique<GameAds>(*services_.ads);
    preloader_ = std::make_unique<Preloader>(*this, app_.loaderInfo());
    stats_ = std::make_unique<TractorStats>(app_.library(), tuning);
    greeting_ = std::make_unique<TractorGreeting>(*this, app_.stage(), views_.selectScreen, *sound_);
    makeWorldRecords();
    setTotalFrames(3);
    addFrameScript(1, [this] { preloader_->startPreloader(); });
    settings_.reducedMotion = services_.prefersReducedMotion;
    // The system's language from the first screen on; the player's own choice, saved with the
    // progress, follows once that is read.
    applyLanguage();
    app_.stage().setWidestView(kWidestStageWidth);
    resize();
    app_.keepAwake(true);
    addFrameScript(3, [this] { showTitle(true); });
}

Main::~Main() = default;

void Main::applyLanguage() {
    const std::string before = languageShown();
    showLanguage(app_.library(),
                 gameLanguage(services_, settings_, pf::installedLanguages(app_.library().assetDir())));
    if (languageShown() == before) return;
    app_.renderContext().renderer().setTextLetters(words().letters());
    // What is on view already (the title, made before the saved choice was read) follows.
    app_.library().translateShown(*this);
}

void Main::resize() {
    int w = app_.backend().screenWidth();
    int h = app_.backend().screenHeight();
    pf::Immersive& immersive = *services_.immersive;
    if (immersive.isSupported() && TYPE_DEVICE == ANDROID_DEVICE && immersive.isImmersiveSupported()) {
        immersive.setImmersiveMode();
        w = immersive.immersiveWidth();
        h = immersive.immersiveHeight();
    }
    const DisplayScaling s = computeDisplayScaling(w, h);
    STAGEHEIGHTScale() = s.stageHeightScale;
    rescaleRatio() = s.rescaleRatio;
    STAGEWIDTHScale() = s.stageWidthScale;
    STAGEOFFSETTO0() = s.stageOffsetTo0;
    placeSafeArea();
    session_.layOut();
    if (auto* promo = dynamic_cast<pf::Container*>(bigAdContainer.get()))
        if (auto* panel = dynamic_cast<FollowsResize*>(promo->getChildByName("container"))) panel->layOut();
}

void Main::placeSafeArea() {
    const int w = app_.backend().screenWidth();
    const int h = app_.backend().screenHeight();
    const pf::Matrix m = app_.stage().screenMatrix(w, h);
    const pf::Application::SafeArea& area = app_.safeArea();
    if (m.a <= 0) {
        metrics_.safeLeft = metrics_.safeTop = metrics_.safeRight = metrics_.safeBottom = 0;
        return;
    }
    // The sides reach the screen's edges (the pieces there move out by STAGEOFFSETTO0);
    // above and below, a band the stage does not fill already keeps some of an inset clear.
    metrics_.safeLeft = std::max(0.0, area.left) / m.a;
    metrics_.safeRight = std::max(0.0, area.right) / m.a;
    metrics_.safeTop = std::max(0.0, area.top - m.ty) / m.a;
    metrics_.safeBottom = std::max(0.0, area.bottom - m.ty) / m.a;
}

void Main::showTitle(bool first) {
    stop();
    screens_.show(std::make_unique<TitleScreen>(*this));
    if (first) {
        initiateOnce();
        bigAdContainer = app_.library().create(PromoPanel::name);
        if (bigAdContainer) bigAdContainer->name = PromoPanel::name;
        if (bigAdContainer && parent()) parent()->addChild(bigAdContainer);
        subscribeApplicationEvents();
    }
    // Without the focus the music waits for its return (onActivate starts it).
    if (soundOn() && stageFocus()) sound_->playMusic();
    addAds();
    showGhostSwitch();
    showOffersSwitch();
    showWorldSwitch();
    if (first && !services_.startCourse.empty()) {
        // --course: the title gives way to the course's race at once, in this frame: no
        // button of the title's is being handled.
        screens_.change([this] {
            if (!raceStartCourse()) showTitle(false);
        });
        screens_.applyPending();
        return;
    }
    // The next race's pictures are asked for from the title's second frame: its first has
    // the title's own to make.
    prepareRacePictures(currentLevel(), true);
}

void Main::initiateOnce() {
    ads_->configureAds();
    result = "undef";
    totalPoints() = 0;
    soundOn() = true;
    exitScreenPop() = false;
    stageFocus() = true;
    currentLevel() = 1;
    selectableLevel() = 1;
    totalLevels() = 10;
    currentCar() = 0;
    selectableCar() = 1;
    upgrades() = {1, 1, 1, 1};
    pretMasini() = {0, 3, 6, 9};
    pretMotor() = {100, 1000, 10000, 100000};
    sound_->initiateSounds();
    Load();
}

std::shared_ptr<pf::DisplayObject> Main::addStage(const std::string& name) {
    auto instance = app_.library().create(name);
    if (!instance) return nullptr;
    instance->name = name;
    if (name == "ScreenControl") instance->y = STAGEHEIGHT;
    addChild(instance);
    return instance;
}

void Main::removeAllChilds(pf::Container& container) {
    while (container.numChildren() > 0) container.removeChildAt(0);
}

}  // namespace tractor
