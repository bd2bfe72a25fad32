#pragma once

#include <optional>

#include "code/courses/Course.h"
#include "tools/race-sim/RaceSim.h"

namespace tractor::racesim {

/// A course's gold, silver and bronze targets, worked out as the built-in courses' were,
/// with the setup's course and tractor. Gold: the reference driver's Win time with 2% to
/// spare, rounded up to the half second. Bronze: the reference driver with its
/// accelerator down only part of the time, at the lowest share of 50, 60, 70 or 80% that
/// still wins, rounded up to the half second (gold plus two seconds where easing off was
/// no slower). Silver: half way between, rounded up to the half second. Nothing when the
/// reference driver does not win the course with that tractor.
std::optional<CourseMedals> measureMedals(const RaceSetup& setup);

}  // namespace tractor::racesim
