#include "code/race/Race.h"
#include "code/shell/ExitPopupScreen.h"
#include "code/shell/GamepadControls.h"
#include "code/shell/Main.h"
#include "platform/display/Stage.h"
#include "platform/events/Gamepad.h"

namespace tractor {

void Main::subscribeApplicationEvents() {
    addEventListener(pf::EventType::ACTIVATE, this, &Main::onActivate);
    addEventListener(pf::EventType::DEACTIVATE, this, &Main::onDeactivate);
    // The application may outlive the root clip: the subscription holds it weakly.
    app_.addEventListener(pf::EventType::KEY_DOWN, pf::ListenerKey::of(this, &Main::onBackBtn),
                          [this, alive = aliveToken()](pf::Event& e) {
                              if (!alive.expired()) onBackBtn(e);
                          });
    pausedRecipient = std::make_shared<pf::Clip>();
    pausedRecipient->addEventListener(pf::EventType::CLICK, this, &Main::uae);
    // A window resized or toggled to full screen: the display scaling is worked out anew.
    app_.addEventListener(pf::EventType::RESIZE, pf::ListenerKey{this, "resize"},
                          [this, alive = aliveToken()](pf::Event&) {
                              if (!alive.expired()) resize();
                          });
    // Under the pause panel or the exit popup nothing of the race moves: the picture is
    // drawn again only when something asks for it.
    app_.setStillPicture([this, alive = aliveToken()] {
        return !alive.expired() && raceShown() && (pauzaOn() || exitScreenPop());
    });
    gamepad = std::make_unique<GamepadControls>(*this, app_);
    for (const std::string* type :
         {&pf::EventType::PAD_DOWN, &pf::EventType::PAD_UP, &pf::EventType::PAD_AXIS,
          &pf::EventType::PAD_ADDED, &pf::EventType::PAD_REMOVED}) {
        app_.addEventListener(*type, pf::ListenerKey{this, "gamepad"},
                              [pad = gamepad.get(), alive = aliveToken()](pf::Event& e) {
                                  if (!alive.expired()) pad->onPad(e);
                              });
    }
    // The focus may have gone before anyone listened (a page opened in a hidden tab or on
    // a phone held upright): the game starts paused, as if it had just lost it.
    if (!app_.focused()) {
        pf::Event lost(pf::EventType::DEACTIVATE);
        onDeactivate(lost);
    }
}

void Main::redrawNow() {
    if (!pausedRecipient) return;
    // A point off every button, as nothing was really pressed.
    pf::MouseEvent click(pf::EventType::CLICK, -1, -1);
    pausedRecipient->dispatchEvent(click);
}

void Main::uae(pf::Event&) { app_.requestRedraw(); }

void Main::onDeactivate(pf::Event&) {
    // Paused by the button already: the player resumes by hand.
    if (!stageFocus() || pauzaOn()) return;
    stageFocus() = false;
    pauzaOn() = true;
    session_.holdWhilePaused();
    if (soundOn()) sound_->silenceAll();
    app_.setFrameRate(0);
    redrawNow();
}

void Main::onActivate(pf::Event&) {
    if (stageFocus() || !pauzaOn()) return;
    app_.setFrameRate(30);
    stageFocus() = true;
    app_.stage().focus = nullptr;
    pauzaOn() = false;
    session_.holdWhilePaused();
    // The time away does not count in the race.
    if (race()) race()->initialTime = clockMs();
    if (soundOn()) {
        sound_->playMusic();
        // Only 0.1 here, where the other paths duck the idle loop to 0.01.
        sound_->restartEngineLoops(sound_->idleSndIsPlaying, 0.1);
    }
}

void Main::onBackBtn(pf::Event& e) {
    auto* key = e.as<pf::KeyboardEvent>();
    if (!key || key->keyCode != pf::Keyboard::BACK) return;
    // The platform would leave the application: the player is asked first.
    e.preventDefault();
    e.stopPropagation();
    if (exitScreenPop()) return;
    addAds();
    exitScreenPop() = true;
    session_.holdWhilePaused();
    screens_.show(std::make_unique<ExitPopupScreen>(*this));
    app_.stage().focus = nullptr;
    redrawNow();
}

void Main::exitYes() {
    screens_.close(exitScreen().get(), false);
    if (soundOn()) sound_->silenceAll();
    app_.quit();
}

void Main::exitNo() {
    app_.setFrameRate(30);
    exitScreenPop() = false;
    session_.holdWhilePaused();
    // The time under the popup does not count in the race.
    if (race()) race()->initialTime = clockMs();
    screens_.close(exitScreen().get());
    app_.stage().focus = nullptr;
}

bool Main::raceShown() const { return session_.interfata && session_.interfata->stage(); }

bool Main::raceStarted() const { return session_.race && session_.race->start; }

}  // namespace tractor
