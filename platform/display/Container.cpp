/*
 * Keeps an ordered list of children, later ones on top, and passes drawing, bounds, click search
 * and stage notices down through it. Adding and removing end in addChildAt and removeChildAt,
 * which keep children_ and each child's parent_ in step. Joining or leaving the stage dispatches
 * events whose listeners may rearrange the tree, so removal and the notice loops look at the list
 * or at parent_ again instead of relying on what they saw before.
 */
#include "platform/display/Container.h"

#include <algorithm>

#include "platform/display/RenderContext.h"
#include "platform/display/Stage.h"

namespace pf {

Container::~Container() {
    // Children are shared and may outlive this container; their plain parent pointer would
    // otherwise dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* Container::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* Container::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) return nullptr;
    // A container can hold neither itself nor one of its ancestors.
    if (auto* c = dynamic_cast<Container*>(child.get()); c && c->contains(this)) return nullptr;
    // A move within the same container sends no stage notices. The index counts positions after
    // the child is taken out: in A, B, C, moving A to 1 gives B, A, C, and addChild's index 3 is
    // clamped to 2.
    if (child->parent_ == this) {
        auto it = std::find(children_.begin(), children_.end(), child);
        children_.erase(it);
        index = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + index, child);
        return child.get();
    }
    // The old parent lets go first, so the child gets its removal notice there; the child
    // parameter keeps it alive in between.
    if (child->parent_) child->parent_->removeChild(child.get());
    // A listener of the removal may already have placed it somewhere else.
    if (child->parent_) return nullptr;
    // Clamped only after the removal, whose listeners may have changed the length of this list.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    // Set before the notice, because stage() and bubbling events climb through parent_.
    child->parent_ = this;
    if (stage()) child->addedToStage();
    return child.get();
}

DisplayObjectPtr Container::removeChild(DisplayObject* child) {
    const int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This copy keeps the child alive through its listeners and the erase, even if the list held
    // the last reference.
    DisplayObjectPtr c = children_[static_cast<std::size_t>(index)];
    // Told while still in place, so its listeners can still reach the stage.
    if (c->onStage_) c->removedFromStage();
    // Searched again because a listener may have shifted the child or removed it already. In the
    // latter case parent_ is left alone, as it may name a new container by now.
    auto it = std::find(children_.begin(), children_.end(), c);
    if (it != children_.end()) {
        children_.erase(it);
        c->parent_ = nullptr;
    }
    return c;
}

DisplayObject* Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// An object contains itself, which is what lets addChildAt refuse adding a container to itself.
// Null gives false.
bool Container::contains(const DisplayObject* descendant) const {
    for (const DisplayObject* o = descendant; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

DisplayObject* Container::getChildByName(const std::string& childName) const {
    for (const auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// For "a.b" it finds a, then looks for b inside it. A step that is not a container ends in
// nullptr, and only the first child of a given name is tried, with no return to a later namesake.
DisplayObject* Container::child(const std::string& path) const {
    const Container* at = this;
    DisplayObject* found = nullptr;
    std::size_t start = 0;
    while (true) {
        if (!at) return nullptr;
        const std::size_t dot = path.find('.', start);
        found = at->getChildByName(
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (!found || dot == std::string::npos) return found;
        at = dynamic_cast<const Container*>(found);
        start = dot + 1;
    }
}

// Turns a plain pointer into an owning one, for direct children only.
std::shared_ptr<DisplayObject> Container::sharedChild(const DisplayObject* c) const {
    for (const auto& child : children_)
        if (child.get() == c) return child;
    return nullptr;
}

void Container::collectArt(std::vector<std::string>& out, bool all) const {
    if (!visible && !all) return;
    for (const auto& c : children_) c->collectArt(out, all);
}

void Container::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible || alpha <= 0) return;
    const Matrix m = parentMatrix * transform();
    const double a = parentAlpha * alpha;
    const double lit = ctx.light();
    // Shades multiply down the tree: under a light of 1, a shade of 0.25 gives 0.75, and a child
    // container shaded 0.5 gives 0.375. The old light is put back at the end so that siblings are
    // not darkened.
    if (shade > 0) ctx.setLight(lit * (1 - std::min(1.0, shade)));
    renderSelf(ctx, m, a);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->render(ctx, m, a);
    if (shade > 0) ctx.setLight(lit);
}

// Each child's drawing is mapped to the target by the full matrix product instead of boxing a box
// again, so turned children do not swell the result level by level. Hidden children count as well.
Rect Container::boundsIn(const Matrix& m) const {
    Rect r = DisplayObject::boundsIn(m);
    for (const auto& c : children_) r = r.united(c->boundsIn(m * c->transform()));
    return r;
}

bool Container::hitSearch(const Matrix& toStage, Point stagePoint, DisplayObject*& target) {
    target = nullptr;
    if (!visible) return false;
    // Disabled for itself and for its children: the pointer passes through to what lies below.
    if (!mouseEnabled && !mouseChildren) return false;
    bool hit = false;
    DisplayObject* inner = nullptr;
    // Goes from the topmost child down and stops at the first hit, even one without a target, so a
    // mouse-disabled child still hides what lies below it.
    for (auto it = children_.rbegin(); it != children_.rend() && !hit; ++it)
        hit = (*it)->hitSearch(toStage * (*it)->transform(), stagePoint, inner);
    // This container's own drawing lies under its children, so it is tried last.
    if (!hit) hit = DisplayObject::hitSearch(toStage, stagePoint, inner);
    if (!hit) return false;
    // With mouseChildren off, a hit on a child lands on this container. If neither branch applies,
    // target stays null and the true result leaves the click to an ancestor.
    if (mouseChildren && inner) {
        target = inner;
    } else if (mouseEnabled) {
        target = this;
    }
    return true;
}

DisplayObject* Container::hitTarget(double stageX, double stageY) {
    DisplayObject* target = nullptr;
    if (!hitSearch(concatenatedMatrix(), {stageX, stageY}, target)) return nullptr;
    // Empty parts of the stage are nobody's: the caller decides what a miss means.
    if (dynamic_cast<Stage*>(target)) return nullptr;
    return target;
}

void Container::addedToStage() {
    if (isOnStage()) return;
    DisplayObject::addedToStage();
    // Snapshot: listeners may rearrange the children meanwhile; only those still here and
    // not yet told are told.
    const std::vector<DisplayObjectPtr> snapshot = children_;
    // This container was told before its children. If one of the listeners takes it off the stage
    // again, the remaining children must not be told they joined.
    for (const auto& c : snapshot) {
        if (!isOnStage()) return;
        if (c->parent_ == this && !c->onStage_) c->addedToStage();
    }
}

void Container::removedFromStage() {
    if (!isOnStage()) return;
    DisplayObject::removedFromStage();
    // A snapshot again: a child moved elsewhere by a listener, or already told, is skipped.
    const std::vector<DisplayObjectPtr> snapshot = children_;
    for (const auto& c : snapshot)
        if (c->parent_ == this && c->onStage_) c->removedFromStage();
}

}  // namespace pf
