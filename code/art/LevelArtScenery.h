#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "code/art/LevelArtGeometry.h"
#include "code/art/LevelLook.h"
#include "platform/display/Container.h"

namespace tractor::levelart {

/// A picture of the level's scenery (assets/art/level/...) and its size in design
/// pixels, as drawn in the SVG.
struct SceneryArt {
    const char* art;
    double width;
    double height;
};
const std::vector<SceneryArt>& sceneryArts();

/// Adds everything behind the course to `into`, covering `area` (level pixels), in the
/// colours and light of `look`: the sky, the sun or the moon near the start, clouds, a far
/// row of hills with the look's skyline and a nearer row with its props (barns, silos, a
/// farmhouse, windpumps, trees, fences, hay bales, cows, sunflowers, orchards, vines,
/// pines), then evening light, lamps and weather. The hills follow the course's height, a
/// little above it, so the farm shows over the track wherever the camera is. Buildings
/// keep away from x `gateX`, where the finish gate stands out against the sky.
void addBackdrop(pf::Container& into, const GroundLine& ground, const pf::Rect& area, pf::Point start,
                 double gateX, std::uint32_t seed, const LevelLook& look);

}  // namespace tractor::levelart
