#pragma once

#include <cstdint>

#include "code/art/LevelArtGeometry.h"
#include "code/art/LevelLook.h"
#include "platform/display/Container.h"

namespace tractor::levelart {

/// Adds the ground under the course to `into`, from x `left` to `right` and down to
/// `bottom`, in the look's own soil (its colour cast and what lies in it: stones, pebbles,
/// clay streaks or roots) under its cover (grass, stubble, frost or snow), shaded toward the
/// look's dusk or night colour as its sky is. The cover follows the ground line exactly; the
/// soil's layers below follow it more loosely the deeper they lie, so where the track steps
/// they bend instead of breaking. Split into narrow pieces so a strip of the course being
/// drawn only touches the pieces it shows; it is drawn once, into the course's ring.
void addGround(pf::Container& into, const GroundLine& ground, double left, double right, double bottom,
               std::uint32_t seed, const LevelLook& look);

}  // namespace tractor::levelart
