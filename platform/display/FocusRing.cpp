#include "platform/display/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/app/Application.h"
#include "platform/display/Stage.h"

namespace pf {

namespace {

/// Stage units: the ring's width and its gap round the button.
constexpr double kRingWidth = 5;
constexpr double kRingGap = 4;
const Color kRingColor = {255, 214, 40, 255};

void collectButtons(Container& c, std::vector<DisplayObject*>& out) {
    for (const auto& child : c.children()) {
        if (!child->visible) continue;
        auto* cont = dynamic_cast<Container*>(child.get());
        if (!cont) continue;
        if (cont->buttonMode) {
            out.push_back(cont);
        } else {
            collectButtons(*cont, out);
        }
    }
}

Point centreOf(DisplayObject* o) {
    const Rect r = o->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

/// The first button in reading order, or nullptr.
DisplayObject* topLeft(const std::vector<DisplayObject*>& buttons) {
    DisplayObject* first = nullptr;
    double best = std::numeric_limits<double>::max();
    for (DisplayObject* b : buttons) {
        const Point p = centreOf(b);
        const double score = p.y * 4 + p.x;
        if (score < best) best = score, first = b;
    }
    return first;
}

}  // namespace

FocusRing::FocusRing(Stage& stage)
    : stage_(stage), holder_(std::make_shared<Container>()), ring_(std::make_shared<Shape>()) {
    holder_->name = "focusRing";
    holder_->mouseEnabled = false;
    holder_->mouseChildren = false;
    holder_->visible = false;
    holder_->addChild(ring_);
    holder_->addEventListener(EventType::ENTER_FRAME, ListenerKey{this, "focusRing"},
                              [this](Event&) { update(); });
}

FocusRing::~FocusRing() {
    if (holder_->parent()) stage_.removeChild(holder_.get());
}

std::vector<DisplayObject*> FocusRing::pressable() const {
    std::vector<DisplayObject*> buttons;
    collectButtons(stage_, buttons);
    // Parked off the screen is out of reach too.
    const Backend& screen = stage_.app().backend();
    const Point topLeftCorner = stage_.screenToStage(0, 0);
    const Point bottomRight = stage_.screenToStage(screen.screenWidth(), screen.screenHeight());
    std::vector<DisplayObject*> out;
    for (DisplayObject* b : buttons) {
        const Point p = centreOf(b);
        if (p.x < topLeftCorner.x || p.y < topLeftCorner.y || p.x > bottomRight.x || p.y > bottomRight.y)
            continue;
        // What a click at its centre would reach: the button itself or a part of it.
        for (DisplayObject* hit = stage_.hitTarget(p.x, p.y); hit; hit = hit->parent()) {
            if (hit == b) {
                out.push_back(b);
                break;
            }
        }
    }
    return out;
}

DisplayObject* FocusRing::firstOf(const std::vector<DisplayObject*>& buttons) const {
    for (const std::string& name : preferred_) {
        for (DisplayObject* b : buttons) {
            if (b->name == name) return b;
        }
    }
    return topLeft(buttons);
}

DisplayObject* FocusRing::focused() const {
    auto f = focused_.lock();
    return f && f->stage() == &stage_ && f->visible ? f.get() : nullptr;
}

void FocusRing::move(int dx, int dy) {
    const auto buttons = pressable();
    DisplayObject* current = focused();
    bool reachable = false;
    for (DisplayObject* b : buttons) reachable = reachable || b == current;
    DisplayObject* next = nullptr;
    if (!reachable) {
        next = firstOf(buttons);
        autoPlaced_ = true;
    } else {
        autoPlaced_ = false;
        const Point from = centreOf(current);
        double best = std::numeric_limits<double>::max();
        for (DisplayObject* b : buttons) {
            if (b == current) continue;
            const Point p = centreOf(b);
            const double along = (p.x - from.x) * dx + (p.y - from.y) * dy;
            const double across = std::abs((p.x - from.x) * dy) + std::abs((p.y - from.y) * dx);
            if (along <= 1) continue;
            // Straight ahead wins over diagonally near.
            const double score = along + across * 2;
            if (score < best) best = score, next = b;
        }
        if (!next) next = current;
    }
    if (!next) return;
    focused_ = next->weak_from_this();
    shown_ = true;
    update();
}

bool FocusRing::press() {
    DisplayObject* f = focused();
    if (!f) return false;
    const Point p = centreOf(f);
    stage_.click(p.x, p.y);
    return true;
}

void FocusRing::update() {
    // On the stage from the first time it shows, and kept above everything that comes later.
    if (!shown_ && !holder_->parent()) return;
    if (stage_.getChildIndex(holder_.get()) != stage_.numChildren() - 1) stage_.addChild(holder_);
    DisplayObject* f = focused();
    if (wanted_ && !wanted_()) {
        holder_->visible = false;
        return;
    }
    if (shown_) {
        // A new screen, or a popup over the focused button: the ring goes on to the first
        // button within reach, so the player sees at once where a press would land.
        // Until the player moves it, the ring follows the first button, which may come
        // within reach a frame or two after the screen.
        const auto buttons = pressable();
        if (autoPlaced_ || std::find(buttons.begin(), buttons.end(), f) == buttons.end()) {
            f = firstOf(buttons);
            focused_ = f ? f->weak_from_this() : std::weak_ptr<DisplayObject>();
            autoPlaced_ = true;
        }
    }
    holder_->visible = shown_ && f;
    if (!holder_->visible) return;
    const Rect r = f->getBounds(nullptr);
    const double x0 = r.x - kRingGap - kRingWidth, y0 = r.y - kRingGap - kRingWidth;
    const double w = r.width + 2 * (kRingGap + kRingWidth), h = r.height + 2 * (kRingGap + kRingWidth);
    ring_->clear();
    ring_->addRect(x0, y0, w, kRingWidth, kRingColor);
    ring_->addRect(x0, y0 + h - kRingWidth, w, kRingWidth, kRingColor);
    ring_->addRect(x0, y0 + kRingWidth, kRingWidth, h - 2 * kRingWidth, kRingColor);
    ring_->addRect(x0 + w - kRingWidth, y0 + kRingWidth, kRingWidth, h - 2 * kRingWidth, kRingColor);
}

}  // namespace pf
