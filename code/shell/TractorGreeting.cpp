#include "code/shell/TractorGreeting.h"

namespace tractor {

namespace {

/// Frames the greeting of a new tractor stays over the garage, at most.
constexpr int kGreetingFrames = 45;

}  // namespace

pf::DisplayObject* TractorGreeting::greeting() const {
    auto* c = dynamic_cast<pf::Container*>(garage_.get());
    return c ? c->child("newTractor") : nullptr;
}

void TractorGreeting::greetNewTractor() {
    auto* shown = greeting();
    if (!shown) return;
    // Shown over the garage, which works on under it: a tap lands on what it was aimed at and
    // finishes the greeting as well, so no one waits for it to go.
    shown->visible = true;
    shown->mouseEnabled = false;
    if (auto* c = dynamic_cast<pf::Container*>(shown)) c->mouseChildren = false;
    sound_.playCue("Unlock");
    newTractorFrames_ = kGreetingFrames;
    root_.addEventListener(pf::EventType::ENTER_FRAME, this, &TractorGreeting::newTractorTick);
}

void TractorGreeting::newTractorTick(pf::Event& e) {
    // From its first frame on: the click that opened the garage is still on its way up
    // when the greeting starts, and must not end it.
    if (!taps_) {
        taps_ = true;
        stage_.addEventListener(pf::EventType::CLICK, this, &TractorGreeting::finishGreeting);
    }
    const bool garageUp = garage_ && garage_->parent() == &root_;
    if (garageUp && --newTractorFrames_ > 0) return;
    finishGreeting(e);
}

void TractorGreeting::finishGreeting(pf::Event&) {
    root_.removeEventListener(pf::EventType::ENTER_FRAME, this, &TractorGreeting::newTractorTick);
    stage_.removeEventListener(pf::EventType::CLICK, this, &TractorGreeting::finishGreeting);
    taps_ = false;
    if (auto* shown = greeting()) shown->visible = false;
}

}  // namespace tractor
