#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/events/Event.h"

namespace pf {

class Application;

/// Moves one numeric property of a display object from a start value to an end value over
/// a time. Progress is measured on the application's millisecond clock and applied once
/// per frame, so a slow frame never slows the motion: it only shows fewer steps of it.
///
/// Starts at once, setting the start value. Stops at the end value, when stop() is called
/// or when the tween is destroyed (a newer tween of the same property simply replaces the
/// older one). The target is not kept alive by the tween.
class Tween {
public:
    /// Fraction of the distance covered after fraction u of the time, both in [0, 1].
    using Easing = double (*)(double u);
    /// 2u² up to half the time, 1 − 2(1 − u)² from there: slow, fast, slow.
    static double quadEaseInOut(double u);

    Tween(Application& app, const std::shared_ptr<DisplayObject>& target, double DisplayObject::*property,
          double begin, double finish, double seconds, Easing easing = quadEaseInOut);
    ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    bool finished() const { return finished_; }
    void stop();
    /// Applies the value for the present time (the frame handler).
    void update();

private:
    void onFrame(Event& e);

    Application& app_;
    std::weak_ptr<DisplayObject> target_;
    double DisplayObject::*property_;
    double begin_;
    double finish_;
    double durationMs_;
    double startMs_;
    Easing easing_;
    bool finished_ = false;
    /// The stage whose frames drive the tween; it may be gone before the tween is.
    std::weak_ptr<DisplayObject> stage_;
};

}  // namespace pf
