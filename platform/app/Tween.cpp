/*
 * Writes an eased value into one double member of a display object at each ENTER_FRAME of the
 * stage. The constructor stores the start value and registers onFrame(), and update() works out
 * the elapsed fraction until stop() removes the listener.
 */
#include "platform/app/Tween.h"

#include <algorithm>

#include "platform/app/Application.h"

namespace pf {

double Tween::quadEaseInOut(double u) {
    u = std::clamp(u, 0.0, 1.0);
    // The halves meet at 0.5: u = 0.25 gives 0.125, and u = 0.75 gives 1 - 2 * 0.0625 = 0.875.
    if (u < 0.5) return 2 * u * u;
    const double rest = 1 - u;
    return 1 - 2 * rest * rest;
}

Tween::Tween(Application& app, const std::shared_ptr<DisplayObject>& target, double DisplayObject::*property,
             double begin, double finish, double seconds, Easing easing)
    : app_(app),
      target_(target),
      property_(property),
      begin_(begin),
      finish_(finish),
      durationMs_(seconds * 1000),
      startMs_(app.getTimer()),
      easing_(easing ? easing : quadEaseInOut),
      stage_(app.stage().weak_from_this()) {
    if (target) (*target).*property_ = begin_;
    if (durationMs_ <= 0) {
        update();
        return;
    }
    app_.stage().addEventListener(EventType::ENTER_FRAME, this, &Tween::onFrame);
}

Tween::~Tween() { stop(); }

void Tween::stop() {
    if (auto stage = stage_.lock()) stage->removeEventListener(EventType::ENTER_FRAME, this, &Tween::onFrame);
    finished_ = true;
}

void Tween::onFrame(Event&) { update(); }

void Tween::update() {
    if (finished_) return;
    auto target = target_.lock();
    if (!target) {
        stop();
        return;
    }
    const double u = durationMs_ <= 0 ? 1.0 : (app_.getTimer() - startMs_) / durationMs_;
    // Stores finish_ itself, so a late frame neither overshoots nor leaves a rounding error.
    if (u >= 1) {
        (*target).*property_ = finish_;
        stop();
        return;
    }
    (*target).*property_ = begin_ + (finish_ - begin_) * easing_(u);
}

}  // namespace pf
