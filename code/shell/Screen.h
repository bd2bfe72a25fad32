#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/events/Subscription.h"

namespace tractor {

class Main;

/// One screen of the game's flow: a library symbol laid on the root clip, wiring its own
/// buttons. What a button leads to is asked of the screen stack, which carries it out once
/// the click is over; the screen's subscriptions end when it is left.
class Screen {
public:
    explicit Screen(Main& root) : root_(root) {}
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// The library symbol the screen is made from.
    virtual std::string symbol() const = 0;
    /// Lays the screen on top of the root clip and wires its buttons.
    void show();
    /// Its buttons stop answering.
    void leave() { subscriptions_.clear(); }

    std::shared_ptr<pf::DisplayObject> view;

protected:
    /// Once the view is on the root: the buttons wired, the texts filled in.
    virtual void setup() = 0;
    /// A click on the view's button at `path` (a dotted instance path) runs `fn`; nothing
    /// when the screen has no such button.
    void onClick(const std::string& path, std::function<void(pf::Event&)> fn);
    /// The more-games button: the store link, the screen staying as it is.
    void storeButton();

    Main& root_;

private:
    std::vector<pf::Subscription> subscriptions_;
};

}  // namespace tractor
