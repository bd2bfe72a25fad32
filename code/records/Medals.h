#pragma once

#include <optional>
#include <string>

#include "code/courses/Course.h"

namespace tractor {

/// How fast a won race was, against the level's three target times.
enum class Medal { none, bronze, silver, gold };

/// A course's target times, as the Win screen's clock reads them (milliseconds, the 50
/// frames between the finish line and the result included). Each course file holds its
/// own (tools/levelgen's course table for the built-in ones).
using MedalTimes = CourseMedals;

/// The targets of built-in level `level`; nullopt for a level without targets.
std::optional<MedalTimes> medalTimes(int level);

/// The medal a win of `level` in `ms` earns; none when slower than bronze or for a level
/// without targets.
Medal medalFor(int level, double ms);
/// The medal a win in `ms` earns against these targets (none without targets).
Medal medalFor(const std::optional<MedalTimes>& targets, double ms);

/// Stars shown for a win: every win earns at least one.
int starsFor(Medal medal);

/// "gold", "silver", "bronze" or "none".
const char* medalName(Medal medal);

}  // namespace tractor
