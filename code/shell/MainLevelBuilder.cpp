/*
 * Builds the current level into the given physics world with a fresh LevelBuilder; race and level
 * container must already exist.
 */
#include <cstdint>

#include "code/courses/LevelBuilder.h"
#include "code/race/Race.h"
#include "code/shell/Main.h"

namespace tractor {

LevelBuilder Main::levelBuilder() {
    return LevelBuilder(race()->bodies, *levelContainer(), app_.library(), session_.crateCounter);
}

void Main::constructLevel(b2World& world) {
    levelBuilder().constructLevel(world, static_cast<std::uint32_t>(raceLevel()));
}

}  // namespace tractor
