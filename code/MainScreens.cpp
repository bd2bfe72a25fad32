/*
 * Answers a click by the button's name: playTitle drops the title screen's listeners while its
 * buttons still exist, then swaps everything for Instructions; other names do nothing.
 */
#include "code/Main.h"

namespace tractor {

void Main::buttonClick(pf::Event& e) {
    auto* button = dynamic_cast<pf::DisplayObject*>(e.currentTarget);
    if (!button) return;
    const std::string& name = button->name;
    if (name == "playTitle") {
        if (auto* b = buttonOf(titleScreen, "playTitle")) b->removeEventListener(pf::EventType::CLICK, this, &Main::buttonClick);
        if (auto* b = buttonOf(titleScreen, "moreg")) b->removeEventListener(pf::EventType::CLICK, this, &Main::buttonClick);
        removeAllChilds(*this);
        addStage("Instructions");
    }
}

}  // namespace tractor
