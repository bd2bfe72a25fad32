#include "screens/ScreenControl.h"

#include <iterator>

#include "code/hosts/ControlsHost.h"
#include "code/hosts/StageHost.h"
#include "code/session/RaceLayout.h"
#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace tractor {

namespace {

struct Pedal {
    const char* name;
    double ScreenControl::*touchId;
    Control control;
    /// +1 keeps the pedal to the visible area's right edge (moved by -STAGEOFFSETTO0, rightwards
    /// on wide screens), -1 to its left edge (moved by +STAGEOFFSETTO0).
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
    for (std::size_t i = 0; i < std::size(kPedals); ++i) {
        if (auto* pedal = child(kPedals[i].name)) base_[i] = {pedal->x, pedal->y};
    }
    layOut(StageHost::metricsOf(*this));
}

void ScreenControl::layOut(const StageMetrics& metrics) {
    const RaceLayout::Edges edges = RaceLayout::edgesOf(metrics);
    for (std::size_t i = 0; i < std::size(kPedals); ++i) {
        auto* pedal = child(kPedals[i].name);
        if (!pedal) continue;
        const bool right = kPedals[i].shift > 0;
        const double x = RaceLayout::alongEdge(base_[i].x, right, edges);
        const double y = base_[i].y + edges.bottom - StageMetrics::STAGEHEIGHT;
        // Larger, the pair on each side grows from its corner of the screen, gaps and all (the
        // overlay hangs from the stage's bottom edge: its own y 0).
        const double cornerX = right ? edges.right : edges.left;
        const double cornerY = edges.bottom - StageMetrics::STAGEHEIGHT;
        pedal->x = cornerX + (x - cornerX) * edges.pedalScale;
        pedal->y = cornerY + (y - cornerY) * edges.pedalScale;
        pedal->scaleX = pedal->scaleY = edges.pedalScale;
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
