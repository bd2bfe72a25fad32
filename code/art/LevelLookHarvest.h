#pragma once

#include <vector>

#include "code/art/LevelLook.h"

namespace tractor::levelart {

/// The Harvest season, levels 11 to 20: stubble and orchards in the autumn sun, woods
/// turning, rain and the first frost, then snow and a winter night. Added after the first
/// season's looks.
void addHarvestLooks(std::vector<LevelLook>& looks);

}  // namespace tractor::levelart
