#pragma once

#include "platform/events/EventDispatcher.h"

namespace pf {

class Application;

/// Repeating timer on the application's millisecond clock. Sends TIMER every delay
/// milliseconds while running, repeatCount times (0: for ever). A timer may outlive its
/// application (a clip that owns one can be freed after it): from then on it never runs.
class Timer : public EventDispatcher {
public:
    Timer(Application& app, double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    /// Stops and sets the count back to 0.
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delay_; }
    /// Clock time of the next tick, while running.
    double nextDue() const { return nextDue_; }

    /// Called by the application with its clock; fires the due ticks.
    void update(double nowMs);
    /// Called by the application as it goes: the timer stops and forgets it.
    void applicationGone();

private:
    Application* app_;
    double delay_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    double nextDue_ = 0;
};

}  // namespace pf
