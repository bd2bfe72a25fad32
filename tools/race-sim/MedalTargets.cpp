/*
 * Races the reference driver flat out, then eased off, and turns the winning times into medal
 * limits in whole half seconds.
 */
#include "tools/race-sim/MedalTargets.h"

#include <cmath>

namespace tractor::racesim {

namespace {

// The 1e-9 keeps 61500 at 61500 despite rounding noise; 61200 becomes 61500.
double upToHalfSecond(double ms) { return std::ceil(ms / 500 - 1e-9) * 500; }

}  // namespace

std::optional<CourseMedals> measureMedals(const RaceSetup& setup) {
    RaceSetup run = setup;
    run.policy = Policy::reference;
    run.throttlePercent = 100;
    const RaceOutcome fastest = runRace(run);
    if (fastest.result != "win") return std::nullopt;
    CourseMedals m;
    m.goldMs = upToHalfSecond(fastest.endMs * 1.02);
    m.bronzeMs = 0;
    for (int share : {50, 60, 70, 80}) {
        run.throttlePercent = share;
        const RaceOutcome eased = runRace(run);
        if (eased.result != "win") continue;
        m.bronzeMs = upToHalfSecond(eased.endMs);
        break;
    }
    // Also covers bronzeMs still being 0 because no eased run won.
    if (m.bronzeMs <= m.goldMs) m.bronzeMs = m.goldMs + 2000;
    m.silverMs = upToHalfSecond((m.goldMs + m.bronzeMs) / 2);
    return m;
}

}  // namespace tractor::racesim
