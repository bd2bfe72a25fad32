/*
 * Works out placement, size, click hits and event delivery for one node of the tree. Matrices are
 * built from the plain public fields on each call and multiplied up through parent_, and bounds,
 * sizes and hit tests all rest on them, so changing a field needs no refresh. boundsIn and
 * hitSearch cover only the node's own drawing here; Container overrides them to add its children,
 * and getBounds, width and the setters pick that up through the virtual call.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace pf {

namespace {

// Quarter turns come out exact, so a 90-degree object keeps integral sizes.
void cosSin(double degrees, double& c, double& s) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 on the next line, where the exact case
    // catches it. The library cosine of a quarter turn would be a tiny number instead of 0.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360.0;
    if (r == 0) {
        c = 1, s = 0;
    } else if (r == 90) {
        c = 0, s = 1;
    } else if (r == 180) {
        c = -1, s = 0;
    } else if (r == 270) {
        c = 0, s = -1;
    } else {
        c = std::cos(degToRad(r));
        s = std::sin(degToRad(r));
    }
}

}  // namespace

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// Climbs to the root and asks whether that is a stage; the root of a detached tree answers
// nullptr.
Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o)->asStage();
}

Matrix DisplayObject::transform() const {
    double c = 1, s = 0;
    cosSin(rotation, c, s);
    // Scales first, then turns, then moves. With rotation 90, scaleX 2 and scaleY 3 the first four
    // terms are 0, 2, -3, 0: the local x axis points down the screen at double length.
    return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

Matrix DisplayObject::concatenatedMatrix() const {
    // The stage's own coordinates are the stage coordinates, so its transform stays out.
    if (asStage()) return {};
    Matrix m = transform();
    // Each parent goes on the left, so a point passes through the innermost transform first.
    for (const DisplayObject* p = parent_; p && !p->asStage(); p = p->parent_) m = p->transform() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const { return concatenatedMatrix().inverted().apply(p); }

Rect DisplayObject::boundsIn(const Matrix& m) const {
    const Rect own = contentBounds();
    // Empty drawing stays an empty rectangle instead of becoming a point at m's offset, which
    // would stretch a container's bounds.
    return own.empty() ? Rect{} : m.transformRect(own);
}

// The first three cases need no matrix inversion; any other space is reached by way of stage
// coordinates.
Rect DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    if (targetSpace == this) return boundsIn({});
    if (!targetSpace) return boundsIn(concatenatedMatrix());
    if (targetSpace == parent_) return boundsIn(transform());
    return boundsIn(targetSpace->concatenatedMatrix().inverted() * concatenatedMatrix());
}

double DisplayObject::width() const { return boundsIn(transform()).width; }

double DisplayObject::height() const { return boundsIn(transform()).height; }

namespace {

// Zero counts as positive, so an object scaled to 0 can be given a size again.
double signOf(double v) { return v < 0 ? -1.0 : 1.0; }

// The parent-space extent along one axis is |s1| * e1 + |s2| * e2, e1 and e2 being the
// unscaled local sizes projected on that axis. The scale of the larger term is solved for
// exactly; when that would need a negative scale both scales shrink together instead.
void fitExtent(double target, double e1, double e2, double& s1, double& s2) {
    if (target < 0) target = 0;
    double& major = e1 >= e2 ? s1 : s2;
    const double majorExtent = e1 >= e2 ? e1 : e2;
    // With e1 and e2 both 70 and both scales 1, a target of 105 leaves 35 for the major term and
    // solves to 0.5. A target of 35 would need -0.5, so both scales are multiplied by 35 / 140 =
    // 0.25 instead.
    const double minorPart = e1 >= e2 ? std::fabs(s2) * e2 : std::fabs(s1) * e1;
    if (majorExtent > 0) {
        const double solved = (target - minorPart) / majorExtent;
        if (solved >= 0) {
            // Keeps the old sign, so a mirrored object stays mirrored.
            major = signOf(major) * solved;
            return;
        }
    }
    const double current = std::fabs(s1) * e1 + std::fabs(s2) * e2;
    // Nothing drawn means no extent to stretch, and the scales stay as they are.
    if (current <= 0) return;
    const double k = target / current;
    s1 *= k;
    s2 *= k;
}

}  // namespace

// Measures the unscaled bounds, children included, and projects both sides on the parent's x axis.
// At 90 degrees the cosine is 0, so it is scaleY that changes.
void DisplayObject::setWidth(double w) {
    const Rect local = boundsIn({});
    double c = 1, s = 0;
    cosSin(rotation, c, s);
    fitExtent(w, local.width * std::fabs(c), local.height * std::fabs(s), scaleX, scaleY);
}

// The same with sine and cosine swapped, for the parent's y axis: at 90 degrees the height is set
// through scaleX.
void DisplayObject::setHeight(double h) {
    const Rect local = boundsIn({});
    double c = 1, s = 0;
    cosSin(rotation, c, s);
    fitExtent(h, local.width * std::fabs(s), local.height * std::fabs(c), scaleX, scaleY);
}

// Tests the upright box around the object, so a turned one is also hit in the box's empty corners.
// Visibility and mouseEnabled play no part, unlike in hitSearch.
bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    const Rect r = getBounds(nullptr);
    return !r.empty() && r.contains(stageX, stageY);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    const Rect a = getBounds(nullptr);
    const Rect b = other.getBounds(nullptr);
    return !a.empty() && !b.empty() && a.intersects(b);
}

bool DisplayObject::hitSearch(const Matrix& toStage, Point stagePoint, DisplayObject*& target) {
    target = nullptr;
    if (!visible) return false;
    const Rect own = contentBounds();
    if (own.empty()) return false;
    const double det = toStage.a * toStage.d - toStage.b * toStage.c;
    // An object flattened by a zero scale has no inverse matrix to bring the point into its
    // coordinates.
    if (det == 0) return false;
    const Point local = toStage.inverted().apply(stagePoint);
    if (!own.contains(local.x, local.y)) return false;
    // A disabled object still reports the hit, with target left null, so that an enabled ancestor
    // can take it.
    if (mouseEnabled) target = this;
    return true;
}

bool DisplayObject::dispatchEvent(Event& e) {
    // The path is fixed before any listener runs, and every object on it is kept alive, so
    // listeners may take objects off the display list (this one included) while it runs.
    std::vector<std::pair<DisplayObject*, std::shared_ptr<DisplayObject>>> path;
    // The lock is null for an object that no shared_ptr owns, which is why the plain pointer is
    // stored beside it.
    path.emplace_back(this, weak_from_this().lock());
    if (e.bubbles) {
        for (DisplayObject* p = parent_; p; p = p->parent_) path.emplace_back(p, p->weak_from_this().lock());
    }
    e.target = this;
    for (auto& [object, keep] : path) {
        e.currentTarget = object;
        object->callListeners(e);
        // Ancestors further along the path no longer hear of the event.
        if (e.isPropagationStopped()) break;
    }
    return !e.isDefaultPrevented();
}

void DisplayObject::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible || alpha <= 0) return;
    renderSelf(ctx, parentMatrix * transform(), parentAlpha * alpha);
}

void DisplayObject::renderSelf(RenderContext&, const Matrix&, double) {}

void DisplayObject::addedToStage() {
    if (onStage_) return;
    // Set before dispatching, so a listener that leads back here does not send the event twice.
    onStage_ = true;
    Event e(EventType::ADDED_TO_STAGE);
    dispatchEvent(e);
}

void DisplayObject::removedFromStage() {
    if (!onStage_) return;
    onStage_ = false;
    // Container::removeChildAt clears parent_ only after this call, so the stage can still be
    // found. Focus is let go before the listeners run.
    if (Stage* s = stage(); s && s->focus == this) s->focus = nullptr;
    Event e(EventType::REMOVED_FROM_STAGE);
    dispatchEvent(e);
}

}  // namespace pf
