#include <cmath>
#include <string>

#include "code/shell/Main.h"
#include "code/session/RaceHud.h"
#include "code/race/Truck.h"
#include "code/race/Race.h"
#include "code/race/RaceTime.h"
#include "platform/display/TextField.h"

namespace tractor {

void Main::setText(pf::DisplayObject* field, const std::string& text) {
    if (auto* t = dynamic_cast<pf::TextField*>(field)) t->text = text;
}

double Main::clockMs() const { return std::floor(app_.getTimer()); }

void Main::updateInterface() {
    setText(childOf(interfata, "level"), "Level: " + std::to_string(static_cast<long long>(raceLevel())));
    if (race->start) {
        race->tickClock(clockMs());
        setText(childOf(interfata, "time"), "Time: " + raceTime(race->gameTime));
    }
    const Truck* masina = race->masina.get();
    if (masina && masina->life >= 0) {
        setText(childOf(interfata, "life"), "Life: " + std::to_string(static_cast<long long>(masina->life)));
    }
    if (raceHud) raceHud->update(race->pozitie);
}

std::string Main::raceTime(double ms) { return tractor::raceTime(ms); }

}  // namespace tractor
