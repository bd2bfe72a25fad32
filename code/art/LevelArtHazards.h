#pragma once

#include <vector>

#include "code/art/LevelArtGeometry.h"
#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

/// Adds a yellow warning sign on a post, standing on the ground a little before each row
/// of spikes ("death") and each mine ("Mina"), so a driver sees what is coming before the
/// hazard itself is on screen. One child "hazardSigns" holds them (none without hazards).
void addHazardSigns(pf::Container& into, const std::vector<LevelRecord>& records, const GroundLine& ground);

/// Draws each row of spikes over its record's box: steel points on a red rail, standing
/// away from the ground, their tips a little higher than the box so nothing that clears
/// what is drawn touches the spikes. One child "spikes" holds them (none without spikes).
void addSpikes(pf::Container& into, const std::vector<LevelRecord>& records);

/// The picture of a loose board: a plank of the course's wood, drawn where a box of
/// half-extents (width, height) centred on (x, y) metres and turned by `angle` lies, for a
/// body that starts at the origin unturned. Dimmed like the planks in evening looks.
std::shared_ptr<pf::Shape> looseBoardPicture(double x, double y, double width, double height, double angle,
                                             const LevelLook& look);

}  // namespace tractor::levelart
