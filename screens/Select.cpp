/*
 * Runs the tractor picker: its first frame script binds the screen to the host's progress,
 * arranges the clips and wires the browse buttons. From then on each click goes through browse(),
 * which swaps the visible clip, records the choice if that tractor is unlocked, and refreshes the
 * cover, the buttons and the stats. The tractor on view and the player's tractor are kept apart,
 * so a locked one can be looked at without being chosen.
 */
#include "screens/Select.h"

#include <iterator>
#include <string>
#include <vector>

#include "code/hosts/GarageHost.h"

namespace tractor {

namespace {
/// Where every tractor clip sits; only the one on view is visible.
constexpr double truckX = 88;
constexpr double truckY = 177;
}  // namespace

Select::Select() {
    addFrameScript(1, [this] { setUp(); });
}

void Select::setUp() {
    // Has to come first, since the steps below read the unlocks and the pick through progress().
    if (GarageHost* host = GarageHost::of(*this)) progress_ = &host->progress();
    visibleCar = static_cast<int>(progress().currentCar);
    modifyTrucks();
    // The current tractor is always an unlocked one.
    show("playDisabled", false);
    Update();
    showStats();
    if (auto* prev = child("prevBtn"))
        prev->addEventListener(pf::EventType::CLICK, this, &Select::fl_ClickToGoToPreviousFrame);
    if (auto* next = child("nextBtn"))
        next->addEventListener(pf::EventType::CLICK, this, &Select::fl_ClickToGoToNextFrame);
}

void Select::modifyTrucks() {
    for (int k = 0; k < trucks; ++k) {
        pf::Clip* t = truck(k);
        if (!t) continue;
        if (auto* lacat = t->childAs<pf::Clip>("lacat")) lacat->gotoAndStop(k + 1);
        t->gotoAndStop(k + 1);
        t->x = truckX;
        t->y = truckY;
        t->visible = false;
        // selectableCar is a count, not an index: at 2, tractors 0 and 1 lose their padlocks and 2
        // and 3 keep theirs.
        if (k < progress().selectableCar) {
            if (auto* lacat = t->child("lacat")) lacat->visible = false;
        }
    }
    if (pf::Clip* current = truck(static_cast<int>(progress().currentCar))) current->visible = true;
}

void Select::Update() {
    show("prevBtn", visibleCar != 0);
    show("nextBtn", visibleCar != trucks - 1);
}

void Select::fl_ClickToGoToPreviousFrame(pf::Event&) { browse(-1); }

void Select::fl_ClickToGoToNextFrame(pf::Event&) { browse(+1); }

void Select::browse(int step) {
    // The buttons are hidden at the ends; a stray click there must not leave the four.
    const int target = visibleCar + step;
    if (target < 0 || target >= trucks) return;
    if (pf::Clip* t = truck(visibleCar)) t->visible = false;
    if (pf::Clip* t = truck(target)) t->visible = true;
    visibleCar = target;
    truckClick(visibleCar);
    show("playDisabled", !(visibleCar < progress().selectableCar));
    Update();
    showStats();
}

void Select::showStats() {
    GarageHost* host = GarageHost::of(*this);
    // Without a host the list is empty, which hides the whole panel and skips the loop.
    const std::vector<int> pips = host ? host->statPips(visibleCar) : std::vector<int>{};
    show("stats", !pips.empty());
    for (std::size_t s = 0; s < pips.size() && s < std::size(GarageHost::kStatNames); ++s) {
        for (int i = 1; i <= kMaxPips; ++i) {
            const std::string pip =
                std::string("stats.") + GarageHost::kStatNames[s] + ".on" + std::to_string(i);
            // A stat of 3 lights on1 to on3 and hides on4 and on5.
            if (auto* on = child(pip)) on->visible = i <= pips[s];
        }
    }
}

void Select::truckClick(int k) {
    if (k < progress().selectableCar) progress().currentCar = k;
}

// Null outside 0 to 3, so callers test the result before use.
pf::Clip* Select::truck(int k) const {
    if (k < 0 || k >= trucks) return nullptr;
    return childAs<pf::Clip>("truck" + std::to_string(k));
}

void Select::show(const char* childName, bool on) const {
    if (auto* c = child(childName)) c->visible = on;
}

}  // namespace tractor
