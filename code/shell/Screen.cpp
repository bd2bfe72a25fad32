/*
 * Puts a screen's symbol on the root clip and wires its buttons. The view is set before setup runs
 * because onClick looks each button up in it.
 */
#include "code/shell/Screen.h"

#include "code/shell/Main.h"

namespace tractor {

void Screen::show() {
    view = root_.addStage(symbol());
    setup();
}

void Screen::onClick(const std::string& path, std::function<void(pf::Event&)> fn) {
    auto* c = dynamic_cast<pf::Container*>(view.get());
    pf::DisplayObject* button = c ? c->child(path) : nullptr;
    if (!button) return;
    subscriptions_.emplace_back(*button, pf::EventType::CLICK, pf::ListenerKey{this, path}, std::move(fn));
}

void Screen::storeButton() {
    onClick("moreg", [this](pf::Event&) { root_.openStoreLink(); });
}

}  // namespace tractor
