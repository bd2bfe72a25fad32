/*
 * Walks a display tree depth first and folds what it finds into one running hash. The result means
 * something only against another walk begun with the same h, as LayeredClip does from 0 each
 * frame. A false return stops the walk at once and leaves h half built, so a caller has to check
 * it before comparing h.
 */
#include "platform/display/DrawingSignature.h"

#include <functional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/CachedContainer.h"
#include "platform/display/Clip.h"
#include "platform/display/ParticleLayer.h"
#include "platform/display/Picture.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace pf {

namespace {

// The shifts of h make order count: the same values swapped generally give another result.
void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }
void mixNumber(std::size_t& h, double d) { mix(h, std::hash<double>{}(d)); }
void mixText(std::size_t& h, const std::string& s) { mix(h, std::hash<std::string>{}(s)); }
void mixColor(std::size_t& h, Color c) {
    mix(h, std::size_t(c.r) << 24 | std::size_t(c.g) << 16 | std::size_t(c.b) << 8 | c.a);
}

}  // namespace

bool signDrawing(const DisplayObject& o, std::size_t& h) {
    for (double v : {o.x, o.y, o.rotation, o.scaleX, o.scaleY, o.alpha}) mixNumber(h, v);
    mix(h, o.visible);
    // Nothing under a hidden object is hashed, so changes there leave h alone, and a hidden
    // ParticleLayer or CachedContainer still returns true.
    if (!o.visible) return true;
    if (auto* b = dynamic_cast<const Bitmap*>(&o)) {
        mixText(h, b->art);
        for (double v : {b->artWidth, b->artHeight, b->offsetX, b->offsetY}) mixNumber(h, v);
        mix(h, b->opaque);
    } else if (auto* t = dynamic_cast<const TextField*>(&o)) {
        mixText(h, t->text);
        mixText(h, t->style.font);
        for (double v : {t->style.size, t->boxWidth, t->boxHeight}) mixNumber(h, v);
        mixColor(h, t->style.color);
        mixColor(h, t->style.outline);
        // The low bit holds wrap: align 1 gives 2 without it and 3 with it.
        mix(h, std::size_t(t->style.align) * 2 + t->wrap);
    } else if (auto* p = dynamic_cast<const Picture*>(&o)) {
        mix(h, std::hash<const void*>{}(p->pixels.get()));
    } else if (auto* s = dynamic_cast<const Shape*>(&o)) {
        for (const Shape::Polygon& poly : s->polygons()) {
            // The point count marks where one polygon ends and the next begins.
            mix(h, poly.points.size());
            for (const Point& q : poly.points) mixNumber(h, q.x), mixNumber(h, q.y);
            for (const Color& c : poly.colors) mixColor(h, c);
        }
    } else if (dynamic_cast<const CachedContainer*>(&o) || dynamic_cast<const ParticleLayer*>(&o)) {
        return false;
    }
    if (const Container* c = o.asContainer()) {
        mix(h, std::size_t(c->numChildren()));
        if (auto* clip = dynamic_cast<const Clip*>(c)) mix(h, std::size_t(clip->currentFrame()));
        for (const auto& kid : c->children()) {
            if (!signDrawing(*kid, h)) return false;
        }
    }
    return true;
}

}  // namespace pf
