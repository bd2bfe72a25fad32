#include "code/art/LevelLook.h"

#include "code/courses/LevelStore.h"

#include "platform/text/FormatText.h"

namespace tractor::levelart {

namespace {

pf::Color c(std::uint32_t rgb) { return pf::Color::rgb(rgb); }

// The Harvest season, levels 11 to 20: stubble and orchards in the autumn sun, woods
// turning, rain and the first frost, then snow and a winter night.
void addHarvestLooks(std::vector<LevelLook>& looks) {
    const pf::Color earthTop = c(0x9e6a3a), earthDeep = c(0x6a4020), earthLayer = c(0x80542c);
    looks.push_back({.name = pf::N_("Stubble Fields"),
                     .skyTop = c(0x6ab0e0), .skyMid = c(0xb8daec), .skyHaze = c(0xffe4b0),
                     .farHillTop = c(0xe2d08c), .farHillLow = c(0xd0b870), .midHillTop = c(0xe0c462), .midHillLow = c(0xc8a648),
                     .grassTop = c(0xc8b24a), .grassLow = c(0xa89236), .grassLip = c(0x7e6c28),
                     .earthTop = earthTop, .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::lowSun, .props = Props::stubble, .skyline = Skyline::poplars,
                     .cover = GroundCover::stubble, .soil = Soil::sandy});
    looks.push_back({.name = pf::N_("Apple Crates"),
                     .skyTop = c(0x4ea4e2), .skyMid = c(0xa2d2ee), .skyHaze = c(0xfaf0d0),
                     .farHillTop = c(0xc2d088), .farHillLow = c(0xaabc6e), .midHillTop = c(0x9cbc56), .midHillLow = c(0x7ea040),
                     .grassTop = c(0x8eb23e), .grassLow = c(0x70942e), .grassLip = c(0x567424),
                     .earthTop = earthTop, .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::sun, .props = Props::appleHarvest, .skyline = Skyline::autumnWoods,
                     .cover = GroundCover::grass, .soil = Soil::loam});
    looks.push_back({.name = pf::N_("Pumpkin Patch"),
                     .skyTop = c(0x5c9cd6), .skyMid = c(0xb0cfe4), .skyHaze = c(0xffd8a0),
                     .farHillTop = c(0xd4b478), .farHillLow = c(0xc09c60), .midHillTop = c(0xa8a04a), .midHillLow = c(0x8c8638),
                     .grassTop = c(0x9a9a3a), .grassLow = c(0x7c7c2c), .grassLip = c(0x5e5e22),
                     .earthTop = c(0xa2663a), .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::sun, .props = Props::pumpkins, .skyline = Skyline::autumnWoods,
                     .cover = GroundCover::grass, .soil = Soil::dark});
    looks.push_back({.name = pf::N_("Golden Woods"),
                     .skyTop = c(0x6c98cc), .skyMid = c(0xe4c6a0), .skyHaze = c(0xffcf86),
                     .farHillTop = c(0xd89a5a), .farHillLow = c(0xc4844a), .midHillTop = c(0xb8903e), .midHillLow = c(0x9a7632),
                     .grassTop = c(0xa68c34), .grassLow = c(0x86702a), .grassLip = c(0x665420),
                     .earthTop = c(0x9a5e34), .earthDeep = c(0x643a1c), .earthLayer = c(0x7c4c28),
                     .light = SkyLight::lowSun, .props = Props::autumnWoods, .skyline = Skyline::autumnWoods,
                     .cloud = c(0xffeedd), .dimColor = c(0x7a3a20), .dim = 0.06,
                     .cover = GroundCover::grass, .soil = Soil::clay});
    looks.push_back({.name = pf::N_("Autumn Rain"),
                     .skyTop = c(0x6c7580), .skyMid = c(0x959ca4), .skyHaze = c(0xbfc3c4),
                     .farHillTop = c(0x9c9a84), .farHillLow = c(0x888670), .midHillTop = c(0x8a8a5a), .midHillLow = c(0x74744a),
                     .grassTop = c(0x77803e), .grassLow = c(0x606a30), .grassLip = c(0x4a5226),
                     .earthTop = c(0x865a34), .earthDeep = c(0x58391c), .earthLayer = c(0x6c4828),
                     .light = SkyLight::clouded, .weather = Weather::rain, .props = Props::lateAutumn,
                     .skyline = Skyline::bareTrees, .cloud = c(0xc9ced3), .dimColor = c(0x343c48), .dim = 0.14,
                     .cover = GroundCover::grass, .soil = Soil::dark});
    looks.push_back({.name = pf::N_("Frosty Morning"),
                     .skyTop = c(0x86b4e0), .skyMid = c(0xcfe0ee), .skyHaze = c(0xfbe6d4),
                     .farHillTop = c(0xc8d6dc), .farHillLow = c(0xb4c4cc), .midHillTop = c(0xb8ccc4), .midHillLow = c(0x9cb4aa),
                     .grassTop = c(0xcfe2de), .grassLow = c(0x9fbcb2), .grassLip = c(0x768e86),
                     .earthTop = c(0x8e6a4c), .earthDeep = c(0x5c4430), .earthLayer = c(0x72563c),
                     .light = SkyLight::lowSun, .props = Props::frost, .skyline = Skyline::bareTrees,
                     .cloud = c(0xf6f8fa),
                     .plankCover = c(0xeaf4fa), .plankCoverDepth = 1.4,
                     .cover = GroundCover::frost, .soil = Soil::loam});
    looks.push_back({.name = pf::N_("Harvest Moon"),
                     .skyTop = c(0x1c2450), .skyMid = c(0x4a4478), .skyHaze = c(0xc07a5a),
                     .farHillTop = c(0x6a6050), .farHillLow = c(0x584f42), .midHillTop = c(0x6a6236), .midHillLow = c(0x544e2a),
                     .grassTop = c(0x6c6a2c), .grassLow = c(0x545222), .grassLip = c(0x3e3c1a),
                     .earthTop = c(0x7a5030), .earthDeep = c(0x4c3018), .earthLayer = c(0x603e22),
                     .light = SkyLight::moon, .props = Props::pumpkins, .skyline = Skyline::bareTrees,
                     .cloud = c(0xc8b4c0), .dimColor = c(0x241c44), .dim = 0.3,
                     .cover = GroundCover::stubble, .soil = Soil::loam});
    looks.push_back({.name = pf::N_("Snowfall"),
                     .skyTop = c(0x8a9cb2), .skyMid = c(0xb2c0ce), .skyHaze = c(0xdde4ea),
                     .farHillTop = c(0xe4eaf0), .farHillLow = c(0xcfd8e2), .midHillTop = c(0xdfe7ee), .midHillLow = c(0xc4d0dc),
                     .grassTop = c(0xf2f6fa), .grassLow = c(0xd0dce8), .grassLip = c(0x9eb0c2),
                     .earthTop = c(0x866650), .earthDeep = c(0x584434), .earthLayer = c(0x6e5440),
                     .light = SkyLight::clouded, .weather = Weather::snow, .props = Props::snowyFarm,
                     .skyline = Skyline::pines, .cloud = c(0xe8ecf0), .dimColor = c(0x4a5670), .dim = 0.1,
                     .plankCover = c(0xfafcff), .plankCoverDepth = 2.6,
                     .cover = GroundCover::snow, .soil = Soil::dark});
    looks.push_back({.name = pf::N_("Winter Sun"),
                     .skyTop = c(0x3a8ee0), .skyMid = c(0x9cccf0), .skyHaze = c(0xeef6fc),
                     .farHillTop = c(0xf4f8fc), .farHillLow = c(0xe0e8f2), .midHillTop = c(0xeef3f8), .midHillLow = c(0xd6e0ea),
                     .grassTop = c(0xfafcff), .grassLow = c(0xdce6f0), .grassLip = c(0xa4b6c8),
                     .earthTop = c(0x8a6a4c), .earthDeep = c(0x5a4430), .earthLayer = c(0x70563c),
                     .light = SkyLight::sun, .props = Props::snowyFarm, .skyline = Skyline::bareTrees,
                     .plankCover = c(0xffffff), .plankCoverDepth = 2.6,
                     .cover = GroundCover::snow, .soil = Soil::loam});
    looks.push_back({.name = pf::N_("Winter Night"),
                     .skyTop = c(0x0a1030), .skyMid = c(0x1c2a5a), .skyHaze = c(0x3e4c78),
                     .farHillTop = c(0x8c9ab8), .farHillLow = c(0x7886a6), .midHillTop = c(0xa4b2cc), .midHillLow = c(0x8c9ab8),
                     .grassTop = c(0xc4d0e4), .grassLow = c(0xa2b0c8), .grassLip = c(0x6c7a96),
                     .earthTop = c(0x5e4630), .earthDeep = c(0x3a2a1c), .earthLayer = c(0x4a3624),
                     .light = SkyLight::moon, .weather = Weather::snow, .props = Props::snowyFarm,
                     .skyline = Skyline::village, .cloud = c(0x8a94b8), .dimColor = c(0x0a1234), .dim = 0.4, .lamps = true,
                     .plankCover = c(0xc8d4ea), .plankCoverDepth = 2.6,
                     .cover = GroundCover::snow, .soil = Soil::loam});
}

// The season runs from a fresh morning through the harvest and the evening into the
// night, then the weather turns. Earth colours are shared by the daylight courses.
std::vector<LevelLook> makeLooks() {
    const pf::Color earthTop = c(0xa8703c), earthDeep = c(0x74461f), earthLayer = c(0x8a5a2e);
    std::vector<LevelLook> looks;
    looks.push_back({.name = pf::N_("Morning Meadow"),
                     .skyTop = c(0x74bfee), .skyMid = c(0xbfe4f4), .skyHaze = c(0xffe2bc),
                     .farHillTop = c(0xbfe0a0), .farHillLow = c(0xa2cf80), .midHillTop = c(0x94d26c), .midHillLow = c(0x6fb04a),
                     .grassTop = c(0x6cc040), .grassLow = c(0x4f9a2e), .grassLip = c(0x3f7a25),
                     .earthTop = earthTop, .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::lowSun, .props = Props::farm, .skyline = Skyline::oaks,
                     .cover = GroundCover::grass, .soil = Soil::loam});
    looks.push_back({.name = pf::N_("Noon Fields"),
                     .skyTop = c(0x3c9ce6), .skyMid = c(0x8fd0f4), .skyHaze = c(0xe6f6ff),
                     .farHillTop = c(0xb9dd98), .farHillLow = c(0x9ccb7a), .midHillTop = c(0x8fcf68), .midHillLow = c(0x6aad48),
                     .grassTop = c(0x70c642), .grassLow = c(0x52a030), .grassLip = c(0x3f7a25),
                     .earthTop = earthTop, .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::sun, .props = Props::farm, .skyline = Skyline::windpumps,
                     .cover = GroundCover::grass, .soil = Soil::sandy});
    looks.push_back({.name = pf::N_("Hay Harvest"),
                     .skyTop = c(0x5fb0e8), .skyMid = c(0xaedcf0), .skyHaze = c(0xfff0c4),
                     .farHillTop = c(0xe6d592), .farHillLow = c(0xd6c274), .midHillTop = c(0xdcc55e), .midHillLow = c(0xc2a846),
                     .grassTop = c(0xa6c447), .grassLow = c(0x84a032), .grassLip = c(0x667c26),
                     .earthTop = c(0xb07a42), .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::sun, .props = Props::harvest, .skyline = Skyline::poplars,
                     .cover = GroundCover::stubble, .soil = Soil::sandy});
    looks.push_back({.name = pf::N_("Apple Orchard"),
                     .skyTop = c(0x5db8ec), .skyMid = c(0xa9dcf2), .skyHaze = c(0xf2f4d8),
                     .farHillTop = c(0xa8d890), .farHillLow = c(0x8cc474), .midHillTop = c(0x7cc65a), .midHillLow = c(0x5ea43e),
                     .grassTop = c(0x62b83a), .grassLow = c(0x47922a), .grassLip = c(0x376f20),
                     .earthTop = earthTop, .earthDeep = earthDeep, .earthLayer = earthLayer,
                     .light = SkyLight::sun, .props = Props::orchard, .skyline = Skyline::oaks,
                     .cover = GroundCover::grass, .soil = Soil::dark});
    looks.push_back({.name = pf::N_("Vineyard Hills"),
                     .skyTop = c(0x62a8de), .skyMid = c(0xb4d6ea), .skyHaze = c(0xffe0a8),
                     .farHillTop = c(0xcdd092), .farHillLow = c(0xb6ba76), .midHillTop = c(0xa6b862), .midHillLow = c(0x88a04a),
                     .grassTop = c(0x86b440), .grassLow = c(0x6a962e), .grassLip = c(0x527624),
                     .earthTop = c(0xa86a3c), .earthDeep = c(0x6e401f), .earthLayer = earthLayer,
                     .light = SkyLight::sun, .props = Props::vineyard, .skyline = Skyline::village,
                     .cover = GroundCover::grass, .soil = Soil::clay});
    looks.push_back({.name = pf::N_("Sunset Ridge"),
                     .skyTop = c(0x6a7cc4), .skyMid = c(0xf2a07a), .skyHaze = c(0xffd68a),
                     .farHillTop = c(0xc7a070), .farHillLow = c(0xb08a5e), .midHillTop = c(0x929a4c), .midHillLow = c(0x78843c),
                     .grassTop = c(0x82a640), .grassLow = c(0x66882e), .grassLip = c(0x506a22),
                     .earthTop = c(0x9e6638), .earthDeep = c(0x6a3e1c), .earthLayer = c(0x82522a),
                     .light = SkyLight::lowSun, .props = Props::farm, .skyline = Skyline::windpumps,
                     .cloud = c(0xffe2cc), .dimColor = c(0x6a2c48), .dim = 0.12,
                     .cover = GroundCover::grass, .soil = Soil::clay});
    looks.push_back({.name = pf::N_("Dusk Orchard"),
                     .skyTop = c(0x2e3a72), .skyMid = c(0x7c6aa4), .skyHaze = c(0xe89c88),
                     .farHillTop = c(0x77807e), .farHillLow = c(0x646e6c), .midHillTop = c(0x587850), .midHillLow = c(0x466440),
                     .grassTop = c(0x4f8238), .grassLow = c(0x3c6a2a), .grassLip = c(0x2e5220),
                     .earthTop = c(0x8a5a32), .earthDeep = c(0x5a3618), .earthLayer = c(0x6e4624),
                     .light = SkyLight::moon, .props = Props::orchard, .skyline = Skyline::poplars,
                     .cloud = c(0xd9c5dd), .dimColor = c(0x2a2254), .dim = 0.26,
                     .cover = GroundCover::grass, .soil = Soil::dark});
    looks.push_back({.name = pf::N_("Night Farm"),
                     .skyTop = c(0x0e1636), .skyMid = c(0x223266), .skyHaze = c(0x4a5680),
                     .farHillTop = c(0x34445c), .farHillLow = c(0x2a3850), .midHillTop = c(0x2e4c3e), .midHillLow = c(0x243e32),
                     .grassTop = c(0x346430), .grassLow = c(0x285224), .grassLip = c(0x1c3c1a),
                     .earthTop = c(0x664428), .earthDeep = c(0x3e2814), .earthLayer = c(0x50341c),
                     .light = SkyLight::moon, .props = Props::farm, .skyline = Skyline::village,
                     .cloud = c(0x8a94b8), .dimColor = c(0x0a1234), .dim = 0.46, .lamps = true,
                     .cover = GroundCover::grass, .soil = Soil::loam});
    looks.push_back({.name = pf::N_("Light Rain"),
                     .skyTop = c(0x7a8796), .skyMid = c(0xa3adb7), .skyHaze = c(0xc8cfd3),
                     .farHillTop = c(0x9fb49c), .farHillLow = c(0x8aa386), .midHillTop = c(0x80a56c), .midHillLow = c(0x6a8f58),
                     .grassTop = c(0x5f9e40), .grassLow = c(0x4a8630), .grassLip = c(0x386824),
                     .earthTop = c(0x946238), .earthDeep = c(0x62401e), .earthLayer = c(0x78502a),
                     .light = SkyLight::clouded, .weather = Weather::rain, .props = Props::pasture,
                     .skyline = Skyline::poplars, .cloud = c(0xdfe4e8), .dimColor = c(0x3c4656), .dim = 0.1,
                     .cover = GroundCover::grass, .soil = Soil::dark});
    looks.push_back({.name = pf::N_("First Snow"),
                     .skyTop = c(0x9db6cf), .skyMid = c(0xc6d5e2), .skyHaze = c(0xedf1f5),
                     .farHillTop = c(0xf0f4f8), .farHillLow = c(0xdde4ec), .midHillTop = c(0xe8eef4), .midHillLow = c(0xcfd9e3),
                     .grassTop = c(0xf6f9fc), .grassLow = c(0xd9e3ec), .grassLip = c(0xa9b8c6),
                     .earthTop = c(0x8c6c4e), .earthDeep = c(0x5e4632), .earthLayer = c(0x74563c),
                     .light = SkyLight::clouded, .weather = Weather::snow, .props = Props::winter,
                     .skyline = Skyline::pines, .cloud = c(0xf4f6f8), .dimColor = c(0x50607a), .dim = 0.06,
                     .cover = GroundCover::snow, .soil = Soil::loam});
    addHarvestLooks(looks);
    return looks;
}

}  // namespace

const std::vector<LevelLook>& levelLooks() {
    static const std::vector<LevelLook> looks = makeLooks();
    return looks;
}

const LevelLook& levelLook(std::uint32_t level) {
    const auto& looks = levelLooks();
    // The course names its look; a level without a course takes the table's turn.
    if (const Course* course = LevelStore::course(level)) {
        for (const LevelLook& look : looks)
            if (look.name == course->look) return look;
    }
    return looks[(level > 0 ? level - 1 : 0) % looks.size()];
}

std::string levelTitle(std::uint32_t level, const pf::MessageCatalogue& words) {
    // A player's course is called what its file calls it, in the player's own words.
    if (LevelStore::isCustom(level)) {
        const Course* course = LevelStore::course(level);
        return course ? course->name : std::string();
    }
    // TRANSLATORS: the plate over the countdown: the level's number, then its course's name.
    return pf::formatText(words.tr("Level %1$s \u2014 %2$s"), {std::to_string(level), words.tr(levelLook(level).name)});
}

}  // namespace tractor::levelart
