#include "screens/ScreenControl.h"

#include "code/hosts/ControlsHost.h"
#include "code/hosts/StageHost.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace tractor {

namespace {

struct Pedal {
    const char* name;
    double ScreenControl::*touchId;
    Control control;
    /// +1 moves the pedal by -STAGEOFFSETTO0 (rightwards on wide screens), -1 by +STAGEOFFSETTO0.
    int shift;
};

// The order in which a touch presses and releases them.
const Pedal kPedals[] = {
    {"accPedal", &ScreenControl::touchIDA, Control::up, +1},
    {"backPedal", &ScreenControl::touchIDF, Control::down, +1},
    {"upPedal", &ScreenControl::touchIDU, Control::right, -1},
    {"downPedal", &ScreenControl::touchIDD, Control::left, -1},
};

}  // namespace

ScreenControl::ScreenControl(pf::Application& app) : stage_(app.stage()) {
    addFrameScript(1, [this] {
        // Touch input always comes point by point here (every finger with its own id and
        // stage position), so only the overlay's own set-up is left to do, once.
        if (setUp_) return;
        setUp_ = true;
        init();
    });
}

void ScreenControl::init() {
    if (ControlsHost* host = ControlsHost::of(*this)) controls_ = &host->controls();
    touchIDA = touchIDF = touchIDU = touchIDD = 0;
    stage_.addEventListener(pf::EventType::TOUCH_BEGIN, this, &ScreenControl::TouchStart);
    stage_.addEventListener(pf::EventType::TOUCH_END, this, &ScreenControl::TouchEnd);
    const int offset = StageHost::metricsOf(*this).STAGEOFFSETTO0;
    for (const Pedal& p : kPedals) {
        if (auto* pedal = child(p.name)) pedal->x -= p.shift * offset;
    }
}

void ScreenControl::TouchStart(pf::TouchEvent& touch) {
    for (const Pedal& p : kPedals) {
        auto* pedal = childAs<pf::Clip>(p.name);
        if (!pedal || !pedal->hitTestPoint(touch.stageX, touch.stageY) || this->*p.touchId != 0) continue;
        controls().hold(p.control, true);
        pedal->gotoAndStop(2);
        this->*p.touchId = touch.touchPointID;
    }
}

void ScreenControl::TouchEnd(pf::TouchEvent& touch) {
    for (const Pedal& p : kPedals) {
        if (this->*p.touchId != touch.touchPointID) continue;
        this->*p.touchId = 0;
        if (auto* pedal = childAs<pf::Clip>(p.name)) pedal->gotoAndStop(1);
        controls().hold(p.control, false);
    }
}

void ScreenControl::removeEvents() {
    stage_.removeEventListener(pf::EventType::TOUCH_BEGIN, this, &ScreenControl::TouchStart);
    stage_.removeEventListener(pf::EventType::TOUCH_END, this, &ScreenControl::TouchEnd);
}

}  // namespace tractor
