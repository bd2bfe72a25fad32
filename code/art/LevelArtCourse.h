#pragma once

#include <vector>

#include "code/art/LevelArtGeometry.h"
#include "code/art/LevelLook.h"
#include "code/courses/LevelStore.h"
#include "platform/display/Container.h"

namespace tractor::levelart {

/// Adds the wooden planks exactly where their bodies lie. One child, named "planks",
/// holds one polygon per terrain record, in record order (the left wall first), each
/// being the record's box corners; outlines, highlights and seams are separate children.
void addPlanks(pf::Container& into, const std::vector<LevelRecord>& records, const LevelLook& look);

/// Dresses the course's left wall (its first record) as the side of a barn whose right
/// edge is the wall's face, standing on the ground, so the start has no bare pole.
void addStartBarn(pf::Container& into, const std::vector<LevelRecord>& records, const GroundLine& ground,
                  const LevelLook& look);

/// Adds the finish gate over the finish record's band: two striped posts standing on
/// the ground at the band's edges, a chequered banner across and pennants on top, and
/// a chequered line on the track at the band's left edge, where a tractor finishes.
void addFinishGate(pf::Container& into, const LevelRecord& finish, const GroundLine& ground);

}  // namespace tractor::levelart
