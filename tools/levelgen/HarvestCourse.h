#pragma once

#include <array>
#include <string>
#include <vector>

#include "code/courses/LevelStore.h"
#include "tools/levelgen/CourseBuilder.h"

namespace levelgen {

struct GeneratedLevel;

/// One Harvest course: a centre line laid piece by piece from the wall, and the
/// pickups, spikes, mines and crates set along it where the plan says.
///
/// The plan is a list of tokens, left to right (lengths in metres, angles in degrees):
///   F:len         a flat
///   U:dy:deg      climb by dy at deg, bent in and out over `bend` metres of radius
///   D:dy:deg      descend by dy
///   b:deg         a bump of six short planks, deg at its steepest
///   R:n:deg       a rough stretch: n small bumps of short planks one after another
///   T:w:depth     a trench w wide at its floor and depth deep, spikes on the floor
///   G:w:depth     the same trench without spikes
/// and things set at the end of the course laid so far, `dx` further on (so "F:8 +M:4"
/// sets the mine 4 m past that flat), on the ground there once the course is laid:
///   +B:dx +K:dx +S:dx   a boost, repair key or slow-down, hung where the chassis passes
///                 (+S:dx:h, +B:dx:h, +K:dx:h hang it h above the ground instead)
///   +M:dx         a mine on the ground
///   +C:dx         a crate on the ground; +C:dx:2 two crates stacked
///   +L:dx:len     a loose board lying on the ground
struct HarvestPlan {
    double startY;   ///< centre line of the start plank
    double finishY;  ///< centre line of the plank under the gate
    double bend;     ///< radius of the bends into and out of slopes
    const char* plan;
};

/// Levels 11..20 at index 0..9.
const std::array<HarvestPlan, 10>& harvestTable();

/// Lays out Harvest level n (11..20) from its row of the table.
GeneratedLevel generateHarvestLevel(int n);
/// The same from a row given by the caller, for trying out a plan.
GeneratedLevel generateHarvestLevel(const HarvestPlan& plan);

/// How far above the ground the middle of a hung pickup is: where the chassis passes.
constexpr double pickupHeight = 1.0;

}  // namespace levelgen
