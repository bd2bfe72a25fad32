#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/text/MessageCatalogue.h"

namespace tractor::levelart {

/// What hangs in a course's sky.
enum class SkyLight {
    sun,      ///< high and bright
    lowSun,   ///< big and low over the hills: morning, sunset
    moon,     ///< a moon and stars
    clouded,  ///< no sun: a grey sky of many clouds
};

enum class Weather { clear, rain, snow };

/// The things on the near hills: each kind has its own mix of buildings, trees and crops.
enum class Props {
    farm,
    harvest,
    orchard,
    vineyard,
    pasture,
    winter,
    // The second season: autumn into winter.
    stubble,
    appleHarvest,
    pumpkins,
    autumnWoods,
    lateAutumn,
    frost,
    snowyFarm
};

/// What covers the ground's top under the track.
enum class GroundCover { grass, stubble, frost, snow };

/// The soil under the cover: its colour cast and what lies in it.
enum class Soil {
    loam,   ///< brown, with stones
    clay,   ///< red-brown, with pale streaks and few stones
    sandy,  ///< light, with many small pebbles
    dark,   ///< rich black-brown, with roots
};

/// The small shapes along the far hills.
enum class Skyline { oaks, poplars, windpumps, pines, village, autumnWoods, bareTrees };

/// How one course looks: its time of day and weather, the colours of its sky, hills and
/// ground, what stands on its hills and on the skyline. Courses share one generator and
/// differ only by their look, so a new course (or a new season of them) is a new entry.
struct LevelLook {
    std::string name;  ///< shown in the countdown: "Level 7 — Dusk Orchard"
    pf::Color skyTop, skyMid, skyHaze;
    pf::Color farHillTop, farHillLow, midHillTop, midHillLow;
    pf::Color grassTop, grassLow, grassLip;
    pf::Color earthTop, earthDeep, earthLayer;
    SkyLight light = SkyLight::sun;
    Weather weather = Weather::clear;
    Props props = Props::farm;
    Skyline skyline = Skyline::oaks;
    pf::Color cloud{255, 255, 255, 255};
    /// Dusk and night: the scenery pictures are laid under this colour at this opacity
    /// (0: daylight), and the planks take some of it too.
    pf::Color dimColor{0, 0, 0, 0};
    double dim = 0;
    /// Night: lamps glow along the course and the tractors drive with their lights on.
    bool lamps = false;
    /// Snow or frost lying along the tops of the track's planks, this thick in level pixels
    /// (0: bare wood).
    pf::Color plankCover{0, 0, 0, 0};
    double plankCoverDepth = 0;
    GroundCover cover = GroundCover::grass;
    Soil soil = Soil::loam;
};

/// Every course look, in level order: level n takes entry n - 1.
const std::vector<LevelLook>& levelLooks();

/// The look of level n (from 1). Past the end of the table the looks come round again.
const LevelLook& levelLook(std::uint32_t level);

/// The course's title as the countdown shows it: "Level 7 — Dusk Orchard".
std::string levelTitle(std::uint32_t level, const pf::MessageCatalogue& words = {});

}  // namespace tractor::levelart
