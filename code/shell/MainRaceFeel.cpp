#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "code/race/BodyUserData.h"
#include "code/race/Bot.h"
#include "code/shell/Main.h"
#include "code/session/RaceEffects.h"
#include "code/session/RaceHud.h"
#include "code/race/Truck.h"
#include "code/race/Race.h"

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

double Main::finishLineX(double fallback) const {
    if (!race) return fallback;
    for (const b2Body* body = race->_world->GetBodyList(); body; body = body->GetNext()) {
        const BodyUserData* data = BodyUserData::of(body);
        if (!data || !data->display || data->name() != "finish") continue;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetType() != b2Shape::e_polygon) continue;
            const auto* box = static_cast<const b2PolygonShape*>(f->GetShape());
            return b2Mul(body->GetTransform(), box->m_centroid).x;
        }
    }
    return fallback;
}

void Main::startRaceFeel(double startX) {
    const auto& arrayBoti = race->arrayBoti;
    Truck* masina = race->masina.get();
    std::vector<const Truck*> rivals;
    for (const auto& bot : arrayBoti) rivals.push_back(bot.get());
    if (auto* hud = dynamic_cast<pf::Container*>(interfata.get()))
        raceHud = std::make_unique<RaceHud>(*hud, *masina, rivals, startX, finishLineX(startX + 100), words());
    engineSpin = 0;
    if (!juice) return;
    std::vector<Truck*> drawnBelow;
    for (const auto& bot : arrayBoti) drawnBelow.push_back(bot.get());
    effects = std::make_unique<RaceEffects>(*levelContainer, *masina, drawnBelow, race->report,
                                            [this](const std::string& symbol) { playCue(symbol); });
}

void Main::stopRaceFeel() {
    effects.reset();
    raceHud.reset();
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
