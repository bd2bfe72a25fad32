#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/session/RaceEffects.h"
#include "code/session/RaceHud.h"
#include "code/shell/Main.h"

namespace tractor {

namespace {

/// The race's one-shot cues, heard at full volume like the pickups.
constexpr const char* kCues[] = {"Crunch", "Thud", "Horn", "Unlock"};

}  // namespace

void Main::loadCueSounds() {
    for (const char* symbol : kCues) cueSounds[symbol] = audio().load(symbol);
}

void Main::playCue(const std::string& symbol) {
    if (!soundOn) return;
    auto it = cueSounds.find(symbol);
    if (it != cueSounds.end() && it->second) audio().play(it->second, 0, 1, 1);
}

void Main::followEngine() {
    const Truck* masina = race ? race->masina.get() : nullptr;
    if (!juice || !masina || !masina->backWheel) return;
    // The note follows the wheels, not the pedal: it rises as the tractor gathers pace and
    // when the wheels spin free in the air, and settles back as they slow.
    const double top = std::max(1.0, masina->maxSpeed);
    const double spin = std::min(1.4, std::fabs(masina->backWheel->GetAngularVelocity()) / top);
    engineSpin += (spin - engineSpin) * 0.25;
    if (idleCh) idleCh->setPitch(0.85 + 0.5 * engineSpin, 0.85 + 0.3 * engineSpin);
    if (accCh) accCh->setPitch(0.8 + 0.6 * engineSpin, 0.8 + 0.35 * engineSpin);
}

}  // namespace tractor
