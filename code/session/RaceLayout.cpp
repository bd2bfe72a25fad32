#include "code/session/RaceLayout.h"

#include "platform/display/Container.h"

namespace tractor {

RaceLayout::Edges RaceLayout::edgesOf(const StageMetrics& m) {
    Edges e;
    e.left = m.STAGEOFFSETTO0;
    // The right edge mirrors the left about the stage's middle: pieces move out by the
    // offset on each side (the width's fraction cut off leaves the true edge up to a unit out).
    e.right = StageMetrics::STAGEWIDTH - m.STAGEOFFSETTO0;
    // Then in again, clear of a notch, a rounded corner or a home bar.
    e.left += m.safeLeft;
    e.right -= m.safeRight;
    e.top += m.safeTop;
    e.bottom -= m.safeBottom;
    if (m.largeButtons) {
        e.buttonScale = kLargeButton;
        e.pedalScale = kLargePedals;
    }
    return e;
}

double RaceLayout::alongEdge(double x, bool rightSide, const Edges& e) {
    return rightSide ? x + e.right - StageMetrics::STAGEWIDTH : x + e.left;
}

RaceLayout::RaceLayout(pf::Container& hud) {
    // The top bar: everything above the course but the panels that fill the screen and the
    // pieces centred on it (pause panel, weather, countdown, finish banner).
    for (int i = 0; i < hud.numChildren(); ++i) {
        pf::DisplayObject* o = hud.getChildAt(i);
        if (o->y >= 140 || o->name == "chenarPauza" || o->name == "weather" || o->name == "counter" ||
            o->name == "finishBanner")
            continue;
        const bool life = o->name == "lifePlaque" || o->name == "life" || o->name == "lifeBar";
        // The right-hand corner: pause, sound and the life reading; the rest keeps to the left.
        const bool right = life || o->name == "pauseBtn" || o->name == "soundBtn";
        const bool button =
            o->name == "resetb" || o->name == "moreg" || o->name == "soundBtn" || o->name == "pauseBtn";
        pieces_.push_back({o, o->x, o->y, right, life, button});
    }
}

void RaceLayout::apply(const Edges& e) {
    const bool lifeUp = e.width() >= kLifeOnTopRowFrom;
    for (const Piece& p : pieces_) {
        p.object->x = alongEdge(p.x, p.rightSide, e) + (p.life && lifeUp ? kLifeUpX : 0);
        p.object->y = p.y + e.top + (p.life && lifeUp ? kLifeUpY : 0);
        if (p.button) p.object->scaleX = p.object->scaleY = e.buttonScale;
    }
}

}  // namespace tractor
