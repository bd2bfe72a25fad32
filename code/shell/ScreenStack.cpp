/*
 * Holds the screens on show and a queue of requested changes: change only queues, and applyPending
 * later takes the screens down and runs each request.
 */
#include "code/shell/ScreenStack.h"

#include <utility>

#include "code/shell/Main.h"

namespace tractor {

void ScreenStack::dropGone() {
    std::erase_if(shown_, [this](const std::unique_ptr<Screen>& s) {
        // The root clip can be cleared without the stack being told, so the view's parent decides.
        const bool gone = !s->view || s->view->parent() != &root_;
        if (gone) s->leave();
        return gone;
    });
}

Screen& ScreenStack::show(std::unique_ptr<Screen> screen) {
    dropGone();
    shown_.push_back(std::move(screen));
    shown_.back()->show();
    return *shown_.back();
}

void ScreenStack::close(const pf::DisplayObject* view, bool takeOffRoot) {
    if (!view) return;
    for (auto& s : shown_) {
        if (s->view.get() == view) s->leave();
    }
    if (takeOffRoot && view->parent() == &root_) root_.removeChild(const_cast<pf::DisplayObject*>(view));
    dropGone();
}

void ScreenStack::change(std::function<void()> next, bool clearRoot) {
    pending_.push_back({std::move(next), clearRoot});
}

void ScreenStack::applyPending() {
    while (!pending_.empty()) {
        // Taken off the queue before it runs, since next may call change and grow pending_; the
        // loop then carries out that request too.
        Change c = std::move(pending_.front());
        pending_.erase(pending_.begin());
        for (auto& s : shown_) s->leave();
        shown_.clear();
        if (c.clearRoot) Main::removeAllChilds(root_);
        c.next();
    }
}

Screen* ScreenStack::top() {
    dropGone();
    return shown_.empty() ? nullptr : shown_.back().get();
}

}  // namespace tractor
