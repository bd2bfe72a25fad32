/*
 * Fills the race display's text fields and words the line shown after a loss. updateInterface
 * takes its values from the current race, so one must exist before it is called, and passes each
 * string to setText, which skips a field that is absent or not a text field.
 */
#include <cmath>
#include <string>

#include "code/courses/LevelStore.h"
#include "code/race/Race.h"
#include "code/race/RaceTime.h"
#include "code/race/Truck.h"
#include "code/session/RaceHud.h"
#include "code/shell/Main.h"
#include "platform/display/TextField.h"
#include "platform/text/FormatText.h"

namespace tractor {

void Main::setText(pf::DisplayObject* field, const std::string& text) {
    if (auto* t = dynamic_cast<pf::TextField*>(field)) t->text = text;
}

double Main::clockMs() const { return std::floor(app_.getTimer()); }

void Main::updateInterface() {
    const auto level = static_cast<std::uint32_t>(raceLevel());
    const Course* custom = LevelStore::isCustom(level) ? LevelStore::course(level) : nullptr;
    setText(childOf(interfata(), "level"),
            custom ? custom->name : pf::formatText(words().tr("Level: %s"), {std::to_string(level)}));
    // Before the start the time field keeps the text it had.
    if (race()->start) {
        setText(childOf(interfata(), "time"),
                pf::formatText(words().tr("Time: %s"), {raceTime(race()->gameTime)}));
    }
    const Truck* masina = race()->masina.get();
    // A negative life leaves the last figure standing; the cast drops the fraction, so 42.7 shows
    // as 42.
    if (masina && masina->life >= 0) {
        setText(
            childOf(interfata(), "life"),
            pf::formatText(words().tr("Life: %s"), {std::to_string(static_cast<long long>(masina->life))}));
    }
    if (session_.raceHud) session_.raceHud->update(race()->pozitie);
}

std::string Main::raceTime(double ms) { return tractor::raceTime(ms); }

std::string Main::lostLine(const Race& lost) const {
    // Finished, but behind a rival: the race's own message says where.
    if (lost.report.levelPass && lost.pozitie > 1)
        return pf::formatText(words().tr("You have to finish on first place. Your current position was %s."),
                              {std::to_string(lost.pozitie)});
    return std::string(words().tr(lost.mesaj));
}

}  // namespace tractor
