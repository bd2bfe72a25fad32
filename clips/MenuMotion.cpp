/*
 * Drives scenery from a frame counter. The script on the first frame records how each child was
 * placed, and a per-frame handler then computes every moved value from that record and the
 * counter, not from the previous frame, so rounding errors never build up. Records and children
 * are paired by index, so the children must keep their order once recorded. Drawing merges a clip
 * made purely of shapes into one batch and otherwise leaves it to the base class.
 */
#include "clips/MenuMotion.h"

#include <cmath>

#include "platform/display/Geometry.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"

namespace tractor {

namespace {

/// x moved by `travel` and brought back into [from, to).
double wrapped(double x, double travel, double from, double to) {
    // The first fmod is negative when the sum lies left of `from`; adding span and reducing again
    // corrects that. With x 1000, travel 100 and edges -420 and 1080, 1520 leaves 20, giving -400.
    const double span = to - from;
    return from + std::fmod(std::fmod(x + travel - from, span) + span, span);
}

}  // namespace

MenuMotion::MenuMotion() {
    mouseEnabled = false;
    mouseChildren = false;
    addFrameScript(1, [this] {
        placed_.clear();
        for (const auto& kid : children())
            placed_.push_back({kid->x, kid->y, kid->rotation, kid->scaleX, kid->scaleY});
        addEventListener(pf::EventType::ENTER_FRAME, this, &MenuMotion::step);
    });
}

void MenuMotion::render(pf::RenderContext& ctx, const pf::Matrix& parentMatrix, double parentAlpha) {
    if (!visible || alpha <= 0) return;
    const auto& kids = children();
    shapes_.clear();
    for (const auto& kid : kids) {
        auto* shape = dynamic_cast<pf::Shape*>(kid.get());
        if (!shape) {
            // Decided before anything is drawn, so a mixed clip never shows a shape twice.
            pf::Clip::render(ctx, parentMatrix, parentAlpha);
            return;
        }
        shapes_.push_back(shape);
    }
    const pf::Matrix m = parentMatrix * transform();
    const double a = parentAlpha * alpha;
    renderSelf(ctx, m, a);
    const pf::PixelRect area = ctx.renderer().drawArea();
    vertices_.clear();
    indices_.clear();
    for (pf::Shape* shape : shapes_) {
        if (!shape->visible || shape->alpha <= 0) continue;
        // Each shape's transform and alpha go into its vertices, because the whole batch shares
        // one draw call. Appending in child order keeps later shapes on top.
        shape->addTriangles(area, m * shape->transform(), a * shape->alpha, vertices_, indices_);
    }
    if (!indices_.empty()) ctx.renderer().drawGeometry(nullptr, vertices_, indices_);
}

void MenuMotion::step(pf::Event&) {
    // A paused race holds its weather too.
    for (const pf::DisplayObject* o = this; o; o = o->parent()) {
        auto* c = dynamic_cast<const pf::Container*>(o);
        // Leaves before the counter advances, so motion resumes exactly where it stopped.
        if (c && c->timelinesHeld) return;
    }
    ++frame_;
    const double t = frame_;
    const auto& kids = children();
    // The second bound leaves children added after the recording untouched.
    for (std::size_t i = 0; i < kids.size() && i < placed_.size(); ++i) {
        pf::DisplayObject& o = *kids[i];
        const Placement& p = placed_[i];
        const double k = double(i);
        if (o.name == "cloud") {
            o.x = wrapped(p.x, t * (0.16 + 0.05 * double(i % 3)), kLeftEdge, kRightEdge);
        } else if (o.name == "rays") {
            o.rotation = p.rotation + t * 0.25;
        } else if (o.name == "flag") {
            o.scaleX = p.scaleX * (0.86 + 0.14 * std::sin(t * 0.23 + k * 1.7));
            o.rotation = p.rotation + 2.5 * std::sin(t * 0.15 + k);
        } else if (o.name == "confetti") {
            o.y = wrapped(p.y, t * (1.1 + 0.35 * double(i % 5)), -60, 580);
            o.x = p.x + 9 * std::sin(t * 0.05 + k * 0.9);
            o.rotation = p.rotation + t * (2.5 + double(i % 7));
        } else if (o.name == "rival") {
            o.x = wrapped(p.x, t * 2.2, kLeftEdge, kRightEdge);
            o.y = p.y - 1.2 * std::fabs(std::sin(t * 0.45));
        } else if (o.name == "rain") {
            // Sideways travel is a fixed share of the fall, which keeps the slant equal at every
            // speed: 15 down goes with 4.05 left.
            const double fall = t * (15 + double(i % 4));
            o.y = wrapped(p.y, fall, -60, 580);
            o.x = wrapped(p.x, -fall * 0.27, kLeftEdge, kRightEdge);
        } else if (o.name == "snow") {
            o.y = wrapped(p.y, t * (0.9 + 0.3 * double(i % 4)), -60, 580);
            o.x = p.x + 12 * std::sin(t * 0.04 + k * 1.3);
        } else if (o.name == "breathe") {
            // One full swell takes 60 frames, between 0.965 and 1.035 of the placed size.
            const double s = 1 + 0.035 * std::sin(t * 2 * pf::kPi / 60);
            o.scaleX = p.scaleX * s;
            o.scaleY = p.scaleY * s;
        }
    }
}

}  // namespace tractor
