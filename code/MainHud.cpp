/*
 * Refreshes the race display's texts from the current race. updateInterface needs a race to exist;
 * it advances the race clock before formatting gameTime, so the text shows the time just counted.
 */
#include <cmath>
#include <string>

#include "code/Main.h"
#include "code/RaceHud.h"
#include "code/Truck.h"
#include "code/race/Race.h"
#include "platform/display/TextField.h"

namespace tractor {

namespace {

// Pads but never cuts: 7 gives "07", 123 stays "123".
std::string twoDigits(double n) {
    const std::string digits = std::to_string(static_cast<long long>(n));
    return n < 10 ? "0" + digits : digits;
}

}  // namespace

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
    // With no tractor, or with life below zero, the last life text stays up.
    if (masina && masina->life >= 0) {
        setText(childOf(interfata, "life"), "Life: " + std::to_string(static_cast<long long>(masina->life)));
    }
    if (raceHud) raceHud->update(race->pozitie);
}

std::string Main::raceTime(double ms) {
    // Whole hundredths first (halves upward): 5995 ms reads 00:06:00, never 00:05:100.
    const double h = std::floor(ms / 10 + 0.5);
    // 83456 ms gives h = 8346: 1 minute, 83 - 60 = 23 seconds, 46 hundredths, so 01:23:46.
    const double minutes = std::floor(h / 6000);
    const double seconds = std::floor(h / 100) - 60 * minutes;
    const double hundredths = h - 100 * std::floor(h / 100);
    return twoDigits(minutes) + ":" + twoDigits(seconds) + ":" + twoDigits(hundredths);
}

}  // namespace tractor
