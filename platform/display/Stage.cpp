#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Application.h"
#include "platform/display/Clip.h"
#include "platform/display/RenderContext.h"

namespace pf {

namespace {

// Parents come before their children, and the shared pointers keep an object alive until the walk
// is over even if a listener removes it.
void collect(const Container& c, std::vector<DisplayObjectPtr>& out) {
    for (const auto& child : c.children()) {
        out.push_back(child);
        if (const Container* sub = child->asContainer()) collect(*sub, out);
    }
}

/// The clips that step their timelines in this frame, in display-list order.
void collectTimelines(const Container& c, std::vector<std::shared_ptr<Clip>>& out) {
    for (const auto& child : c.children()) {
        const Container* sub = child->asContainer();
        // A held container is skipped with its whole subtree, so clips nested inside it stand
        // still too.
        if (!sub || sub->timelinesHeld) continue;
        // Shares ownership with child while pointing at its Clip part, so no second reference
        // count is made.
        if (Clip* clip = child->asClip()) out.push_back(std::shared_ptr<Clip>(child, clip));
        collectTimelines(*sub, out);
    }
}

}  // namespace

Stage::Stage(Application& app, int designWidth, int designHeight)
    : app_(app), designWidth_(designWidth), designHeight_(designHeight) {
    onStage_ = true;
}

Matrix Stage::screenMatrix(int screenWidth, int screenHeight) const {
    // An empty size would divide by zero below; the default matrix is returned instead.
    if (designWidth_ <= 0 || designHeight_ <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    double s = std::min(double(screenWidth) / designWidth_, double(screenHeight) / designHeight_);
    if (screenHeight > screenWidth) {
        // A screen reported in portrait: the game lays itself out for the screen turned on
        // its side, so that landscape view (as wide in design units as the long side makes
        // it) is fitted across the short side, with bars above and below.
        const double landscapeWidth = designHeight_ * double(screenHeight) / screenWidth;
        // For an 800x600 design on a 600x1200 screen, landscapeWidth is 1200 and s is 0.5. The
        // design then takes 400x300 pixels, offset by 100 across and 450 down. The max keeps the
        // full design width in view when the landscape view would be narrower.
        s = screenWidth / std::max(landscapeWidth, double(designWidth_));
    }
    return {s, 0, 0, s, (screenWidth - designWidth_ * s) / 2, (screenHeight - designHeight_ * s) / 2};
}

Point Stage::screenToStage(double sx, double sy) const {
    Backend& b = app_.backend();
    return screenMatrix(b.screenWidth(), b.screenHeight()).inverted().apply({sx, sy});
}

DisplayObject* Stage::targetAt(double stageX, double stageY) {
    DisplayObject* t = hitTarget(stageX, stageY);
    return t ? t : this;
}

void Stage::mouseDown(double stageX, double stageY) {
    DisplayObject* t = targetAt(stageX, stageY);
    pressed_ = t->weak_from_this();
    settlePress();
    for (DisplayObject* o = t; o && o != this; o = o->parent()) {
        auto* c = dynamic_cast<Container*>(o);
        if (!c || !c->buttonMode || !o->parent()) continue;
        const Rect r = o->getBounds(o->parent());
        press_ = {o->weak_from_this(), o->x, o->y, o->scaleX, o->scaleY, r.x + r.width / 2,
                  r.y + r.height / 2,  -1};
        squeeze(kPressedScale);
        break;
    }
}

void Stage::mouseUp(double stageX, double stageY) {
    DisplayObject* t = targetAt(stageX, stageY);
    auto pressed = pressed_.lock();
    pressed_.reset();
    // Done before the click test, so a button springs back even when the pointer is released
    // elsewhere.
    if (press_.frame < 0 && !press_.button.expired()) press_.frame = 0;
    if (pressed.get() != t) return;
    MouseEvent e(EventType::CLICK, stageX, stageY);
    t->dispatchEvent(e);
}

void Stage::squeeze(double f) {
    auto b = press_.button.lock();
    if (!b) return;
    // Scaled about the button's centre, so it sinks in place whatever its origin.
    b->scaleX = press_.scaleX * f;
    b->scaleY = press_.scaleY * f;
    // The origin moves towards the centre by the same factor: with centre 50, x 10 and f 0.92 it
    // goes to 13.2. Working from the stored values keeps rounding from building up over the
    // frames.
    b->x = press_.centreX + (press_.x - press_.centreX) * f;
    b->y = press_.centreY + (press_.y - press_.centreY) * f;
}

void Stage::settlePress() {
    squeeze(1);
    press_ = {};
}

void Stage::springPress() {
    if (press_.frame < 0) return;
    // After the last spring step the stored placement is written back and press_ is emptied, which
    // also sets frame to -1 and so ends the spring.
    if (press_.button.expired() || press_.frame >= kSpringFrames) {
        settlePress();
        return;
    }
    // Released: it springs past its size and settles back.
    static constexpr double kSpring[kSpringFrames] = {1.06, 1.03, 0.99, 1.01, 1.0};
    squeeze(kSpring[press_.frame++]);
}

void Stage::key(bool down, int keyCode) {
    // Keys fall back to the stage when the focused object is not on it.
    DisplayObject* t = focus && focus->stage() == this ? focus : this;
    KeyboardEvent e(down ? EventType::KEY_DOWN : EventType::KEY_UP, keyCode);
    t->dispatchEvent(e);
}

void Stage::touch(bool begin, int id, double stageX, double stageY) {
    DisplayObject* t = targetAt(stageX, stageY);
    TouchEvent e(begin ? EventType::TOUCH_BEGIN : EventType::TOUCH_END, id, stageX, stageY);
    t->dispatchEvent(e);
}

bool Stage::handCursorAt(double stageX, double stageY) {
    for (DisplayObject* o = hitTarget(stageX, stageY); o; o = o->parent()) {
        auto* c = dynamic_cast<Container*>(o);
        if (c && c->buttonMode) return true;
    }
    return false;
}

void Stage::tick() {
    std::vector<DisplayObjectPtr> all;
    // Taken before any clip advances, so objects that frame scripts add are not in this frame's
    // list.
    collect(*this, all);
    std::vector<std::shared_ptr<Clip>> clips;
    collectTimelines(*this, clips);
    for (const auto& clip : clips) {
        // A script of an earlier clip may have taken this one off the stage.
        if (clip->stage() == this) clip->advance();
    }
    springPress();
    dispatchToEach(all, EventType::ENTER_FRAME);
}

void Stage::broadcast(const std::string& type) {
    std::vector<DisplayObjectPtr> all;
    collect(*this, all);
    dispatchToEach(all, type);
}

void Stage::dispatchToEach(const std::vector<DisplayObjectPtr>& all, const std::string& type) {
    // The stage first, then the objects that are still on it when their turn comes.
    if (hasEventListener(type)) {
        Event e(type);
        dispatchEvent(e);
    }
    for (const auto& o : all) {
        if (!o->hasEventListener(type) || o->stage() != this) continue;
        // A new event for each object, so a stopped or prevented flag doesn't carry over to the
        // next.
        Event e(type);
        o->dispatchEvent(e);
    }
}

void Stage::renderFrame(RenderContext& ctx, int screenWidth, int screenHeight) {
    ctx.beginFrame();
    ctx.renderer().clear({0, 0, 0, 255});
    const Matrix m = screenMatrix(screenWidth, screenHeight);
    ctx.setScreenMatrix(m);
    render(ctx, m * transform().inverted(), 1);
    // Letterboxed: what the art draws beyond the landscape view is covered by the bars.
    const Color black{0, 0, 0, 255};
    auto fill = [&](float x0, float y0, float x1, float y1) {
        ctx.renderer().drawGeometry(
            nullptr,
            {{x0, y0, black, 0, 0}, {x1, y0, black, 0, 0}, {x1, y1, black, 0, 0}, {x0, y1, black, 0, 0}},
            {0, 1, 2, 0, 2, 3});
    };
    const auto w = float(screenWidth), h = float(screenHeight);
    const double bar = m.ty;
    if (screenHeight > screenWidth && bar > 0) {
        const auto b = float(bar);
        fill(0, 0, w, b);
        fill(0, h - b, w, h);
    }
    // Wider than the widest view: bars at the sides, over clouds drifting past its edges.
    const double side = (screenWidth - widestView_ * m.a) / 2;
    if (screenWidth > screenHeight && widestView_ > 0 && side >= 1) {
        const auto b = float(std::floor(side));
        fill(0, 0, b, h);
        fill(w - b, 0, w, h);
    }
}

}  // namespace pf
