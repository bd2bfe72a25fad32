#include "platform/app/Timer.h"

#include <algorithm>

#include "platform/app/Application.h"

namespace pf {

namespace {
// After a long stall (focus lost, a debugger) a timer does not fire a burst of every tick
// it missed: it catches up at most this many and then runs on from the present.
constexpr int kMaxCatchUp = 10;
}  // namespace

Timer::Timer(Application& app, double delayMs, int repeatCount)
    : app_(&app), delay_(std::max(1.0, delayMs)), repeatCount_(std::max(0, repeatCount)) {
    app_->addTimer(this);
}

Timer::~Timer() {
    if (app_) app_->removeTimer(this);
}

void Timer::applicationGone() {
    app_ = nullptr;
    running_ = false;
}

void Timer::start() {
    if (running_ || !app_) return;
    if (repeatCount_ > 0 && count_ >= repeatCount_) count_ = 0;
    running_ = true;
    nextDue_ = app_->getTimer() + delay_;
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
    running_ = false;
    count_ = 0;
}

void Timer::update(double nowMs) {
    std::weak_ptr<bool> alive = aliveToken();
    for (int fired = 0; running_ && nowMs >= nextDue_; ++fired) {
        if (fired == kMaxCatchUp) {
            nextDue_ = nowMs + delay_;
            return;
        }
        ++count_;
        nextDue_ += delay_;
        if (repeatCount_ > 0 && count_ >= repeatCount_) running_ = false;
        Event e(EventType::TIMER);
        dispatchEvent(e);
        if (alive.expired()) return;
    }
}

}  // namespace pf
