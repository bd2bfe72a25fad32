/*
 * Builds the table of course looks once, on first use, and picks from it by level. makeLooks fills
 * in ten entries and hands the list to addHarvestLooks for the next season; levelLooks keeps the
 * result and lends out references to it. levelLook asks LevelStore which look the level's course
 * names and falls back on the level's place in the table. levelTitle uses that look's name, unless
 * the course is a player's own. A look's name is thus both the key courses refer to and the key
 * for its translation, so renaming one touches both.
 */
#include "code/art/LevelLook.h"

#include "code/art/LevelLookHarvest.h"
#include "code/courses/LevelStore.h"
#include "platform/text/FormatText.h"

namespace tractor::levelart {

namespace {

pf::Color c(std::uint32_t rgb) { return pf::Color::rgb(rgb); }

// The season runs from a fresh morning through the harvest and the evening into the
// night, then the weather turns. Earth colours are shared by the daylight courses.
std::vector<LevelLook> makeLooks() {
    // Sharing goes field by field: Hay Harvest replaces only the top, Vineyard Hills keeps only
    // the layer, and from Sunset Ridge on the entries below bring all three of their own. A change
    // here reaches Morning Meadow, Noon Fields and Apple Orchard in full, and those two in part.
    const pf::Color earthTop = c(0xa8703c), earthDeep = c(0x74461f), earthLayer = c(0x8a5a2e);
    // The order of the entries matters wherever no course names a look: the seventh entry, index
    // 6, then serves level 7. A look inserted in the middle moves those after it on by one level.
    std::vector<LevelLook> looks;
    // The fields must stand in the order LevelLook declares them, and a field left out takes its
    // default: here clear weather, white clouds, no dimming, no lamps and bare planks. pf::N_ only
    // marks the name for translators; the translation itself happens in levelTitle.
    looks.push_back({.name = pf::N_("Morning Meadow"),
                     .skyTop = c(0x74bfee),
                     .skyMid = c(0xbfe4f4),
                     .skyHaze = c(0xffe2bc),
                     .farHillTop = c(0xbfe0a0),
                     .farHillLow = c(0xa2cf80),
                     .midHillTop = c(0x94d26c),
                     .midHillLow = c(0x6fb04a),
                     .grassTop = c(0x6cc040),
                     .grassLow = c(0x4f9a2e),
                     .grassLip = c(0x3f7a25),
                     .earthTop = earthTop,
                     .earthDeep = earthDeep,
                     .earthLayer = earthLayer,
                     .light = SkyLight::lowSun,
                     .props = Props::farm,
                     .skyline = Skyline::oaks,
                     .cover = GroundCover::grass,
                     .soil = Soil::loam});
    // The grass lip is the same 0x3f7a25 as in Morning Meadow but is written out in both, so
    // unlike the shared earth colours it has to be changed in two places.
    looks.push_back({.name = pf::N_("Noon Fields"),
                     .skyTop = c(0x3c9ce6),
                     .skyMid = c(0x8fd0f4),
                     .skyHaze = c(0xe6f6ff),
                     .farHillTop = c(0xb9dd98),
                     .farHillLow = c(0x9ccb7a),
                     .midHillTop = c(0x8fcf68),
                     .midHillLow = c(0x6aad48),
                     .grassTop = c(0x70c642),
                     .grassLow = c(0x52a030),
                     .grassLip = c(0x3f7a25),
                     .earthTop = earthTop,
                     .earthDeep = earthDeep,
                     .earthLayer = earthLayer,
                     .light = SkyLight::sun,
                     .props = Props::farm,
                     .skyline = Skyline::windpumps,
                     .cover = GroundCover::grass,
                     .soil = Soil::sandy});
    // The cover and the props are chosen separately: GroundCover::stubble lies under the track
    // here while the hills take Props::harvest, not the Props::stubble of the second season.
    looks.push_back({.name = pf::N_("Hay Harvest"),
                     .skyTop = c(0x5fb0e8),
                     .skyMid = c(0xaedcf0),
                     .skyHaze = c(0xfff0c4),
                     .farHillTop = c(0xe6d592),
                     .farHillLow = c(0xd6c274),
                     .midHillTop = c(0xdcc55e),
                     .midHillLow = c(0xc2a846),
                     .grassTop = c(0xa6c447),
                     .grassLow = c(0x84a032),
                     .grassLip = c(0x667c26),
                     .earthTop = c(0xb07a42),
                     .earthDeep = earthDeep,
                     .earthLayer = earthLayer,
                     .light = SkyLight::sun,
                     .props = Props::harvest,
                     .skyline = Skyline::poplars,
                     .cover = GroundCover::stubble,
                     .soil = Soil::sandy});
    // Dusk Orchard uses the same props, cover and soil as this entry, so only the colours, light,
    // skyline and dimming tell the two apart.
    looks.push_back({.name = pf::N_("Apple Orchard"),
                     .skyTop = c(0x5db8ec),
                     .skyMid = c(0xa9dcf2),
                     .skyHaze = c(0xf2f4d8),
                     .farHillTop = c(0xa8d890),
                     .farHillLow = c(0x8cc474),
                     .midHillTop = c(0x7cc65a),
                     .midHillLow = c(0x5ea43e),
                     .grassTop = c(0x62b83a),
                     .grassLow = c(0x47922a),
                     .grassLip = c(0x376f20),
                     .earthTop = earthTop,
                     .earthDeep = earthDeep,
                     .earthLayer = earthLayer,
                     .light = SkyLight::sun,
                     .props = Props::orchard,
                     .skyline = Skyline::oaks,
                     .cover = GroundCover::grass,
                     .soil = Soil::dark});
    // The soil kind does not set the colours, so the clay is tinted by hand: earthTop keeps the
    // red and blue of the shared 0xa8703c and lowers the green from 0x70 to 0x6a, which makes it
    // redder.
    looks.push_back({.name = pf::N_("Vineyard Hills"),
                     .skyTop = c(0x62a8de),
                     .skyMid = c(0xb4d6ea),
                     .skyHaze = c(0xffe0a8),
                     .farHillTop = c(0xcdd092),
                     .farHillLow = c(0xb6ba76),
                     .midHillTop = c(0xa6b862),
                     .midHillLow = c(0x88a04a),
                     .grassTop = c(0x86b440),
                     .grassLow = c(0x6a962e),
                     .grassLip = c(0x527624),
                     .earthTop = c(0xa86a3c),
                     .earthDeep = c(0x6e401f),
                     .earthLayer = earthLayer,
                     .light = SkyLight::sun,
                     .props = Props::vineyard,
                     .skyline = Skyline::village,
                     .cover = GroundCover::grass,
                     .soil = Soil::clay});
    // dimColor and dim go together: their defaults are a transparent colour and 0, so a look that
    // wants a tint sets both. From here the opacity climbs with the evening: 0.12, then 0.26 at
    // dusk and 0.46 at night.
    looks.push_back({.name = pf::N_("Sunset Ridge"),
                     .skyTop = c(0x6a7cc4),
                     .skyMid = c(0xf2a07a),
                     .skyHaze = c(0xffd68a),
                     .farHillTop = c(0xc7a070),
                     .farHillLow = c(0xb08a5e),
                     .midHillTop = c(0x929a4c),
                     .midHillLow = c(0x78843c),
                     .grassTop = c(0x82a640),
                     .grassLow = c(0x66882e),
                     .grassLip = c(0x506a22),
                     .earthTop = c(0x9e6638),
                     .earthDeep = c(0x6a3e1c),
                     .earthLayer = c(0x82522a),
                     .light = SkyLight::lowSun,
                     .props = Props::farm,
                     .skyline = Skyline::windpumps,
                     .cloud = c(0xffe2cc),
                     .dimColor = c(0x6a2c48),
                     .dim = 0.12,
                     .cover = GroundCover::grass,
                     .soil = Soil::clay});
    // Light, dimming and lamps are independent fields. This look has the moon and a dim of 0.26
    // but leaves lamps at false; nothing here derives one from another.
    looks.push_back({.name = pf::N_("Dusk Orchard"),
                     .skyTop = c(0x2e3a72),
                     .skyMid = c(0x7c6aa4),
                     .skyHaze = c(0xe89c88),
                     .farHillTop = c(0x77807e),
                     .farHillLow = c(0x646e6c),
                     .midHillTop = c(0x587850),
                     .midHillLow = c(0x466440),
                     .grassTop = c(0x4f8238),
                     .grassLow = c(0x3c6a2a),
                     .grassLip = c(0x2e5220),
                     .earthTop = c(0x8a5a32),
                     .earthDeep = c(0x5a3618),
                     .earthLayer = c(0x6e4624),
                     .light = SkyLight::moon,
                     .props = Props::orchard,
                     .skyline = Skyline::poplars,
                     .cloud = c(0xd9c5dd),
                     .dimColor = c(0x2a2254),
                     .dim = 0.26,
                     .cover = GroundCover::grass,
                     .soil = Soil::dark});
    // The one look in this function that sets lamps, paired with its strongest dim.
    looks.push_back({.name = pf::N_("Night Farm"),
                     .skyTop = c(0x0e1636),
                     .skyMid = c(0x223266),
                     .skyHaze = c(0x4a5680),
                     .farHillTop = c(0x34445c),
                     .farHillLow = c(0x2a3850),
                     .midHillTop = c(0x2e4c3e),
                     .midHillLow = c(0x243e32),
                     .grassTop = c(0x346430),
                     .grassLow = c(0x285224),
                     .grassLip = c(0x1c3c1a),
                     .earthTop = c(0x664428),
                     .earthDeep = c(0x3e2814),
                     .earthLayer = c(0x50341c),
                     .light = SkyLight::moon,
                     .props = Props::farm,
                     .skyline = Skyline::village,
                     .cloud = c(0x8a94b8),
                     .dimColor = c(0x0a1234),
                     .dim = 0.46,
                     .lamps = true,
                     .cover = GroundCover::grass,
                     .soil = Soil::loam});
    // Rain does not bring its own sky: without the explicit SkyLight::clouded, light would fall
    // back to its default, the sun, above the rain.
    looks.push_back({.name = pf::N_("Light Rain"),
                     .skyTop = c(0x7a8796),
                     .skyMid = c(0xa3adb7),
                     .skyHaze = c(0xc8cfd3),
                     .farHillTop = c(0x9fb49c),
                     .farHillLow = c(0x8aa386),
                     .midHillTop = c(0x80a56c),
                     .midHillLow = c(0x6a8f58),
                     .grassTop = c(0x5f9e40),
                     .grassLow = c(0x4a8630),
                     .grassLip = c(0x386824),
                     .earthTop = c(0x946238),
                     .earthDeep = c(0x62401e),
                     .earthLayer = c(0x78502a),
                     .light = SkyLight::clouded,
                     .weather = Weather::rain,
                     .props = Props::pasture,
                     .skyline = Skyline::poplars,
                     .cloud = c(0xdfe4e8),
                     .dimColor = c(0x3c4656),
                     .dim = 0.1,
                     .cover = GroundCover::grass,
                     .soil = Soil::dark});
    // Snow is spread over several fields that have to agree: the weather, the cover, the winter
    // props and the near-white hill and grass colours. The planks stay bare, since plankCover and
    // plankCoverDepth keep their defaults.
    looks.push_back({.name = pf::N_("First Snow"),
                     .skyTop = c(0x9db6cf),
                     .skyMid = c(0xc6d5e2),
                     .skyHaze = c(0xedf1f5),
                     .farHillTop = c(0xf0f4f8),
                     .farHillLow = c(0xdde4ec),
                     .midHillTop = c(0xe8eef4),
                     .midHillLow = c(0xcfd9e3),
                     .grassTop = c(0xf6f9fc),
                     .grassLow = c(0xd9e3ec),
                     .grassLip = c(0xa9b8c6),
                     .earthTop = c(0x8c6c4e),
                     .earthDeep = c(0x5e4632),
                     .earthLayer = c(0x74563c),
                     .light = SkyLight::clouded,
                     .weather = Weather::snow,
                     .props = Props::winter,
                     .skyline = Skyline::pines,
                     .cloud = c(0xf4f6f8),
                     .dimColor = c(0x50607a),
                     .dim = 0.06,
                     .cover = GroundCover::snow,
                     .soil = Soil::loam});
    // Has to come after the ten entries above, so that the looks it adds start at index 10, the
    // place of level 11.
    addHarvestLooks(looks);
    return looks;
}

}  // namespace

const std::vector<LevelLook>& levelLooks() {
    // A local static is built once even if several threads make the first call together. Being
    // const, the vector never reallocates, so references to its entries stay valid until the
    // program shuts down.
    static const std::vector<LevelLook> looks = makeLooks();
    return looks;
}

const LevelLook& levelLook(std::uint32_t level) {
    const auto& looks = levelLooks();
    // The course names its look; a level without a course takes the table's turn.
    if (const Course* course = LevelStore::course(level)) {
        // Names must match exactly, letter case included, and the first of two equal names wins. A
        // look the table does not know is no error here: the loop ends and the level's turn
        // decides.
        for (const LevelLook& look : looks)
            if (look.name == course->look) return look;
    }
    // The level is unsigned, so 0 - 1 would wrap to a huge index; level 0 takes the first look
    // instead. In a table of 20 looks, level 21 gives 20 % 20 = 0 and starts again from the first.
    return looks[(level > 0 ? level - 1 : 0) % looks.size()];
}

// For a level that is not a player's course, the text after the number is the translated name of
// the look, not Course::name. The numbered places %1$s and %2$s let a translation swap the two.
std::string levelTitle(std::uint32_t level, const pf::MessageCatalogue& words) {
    // A player's course is called what its file calls it, in the player's own words.
    if (LevelStore::isCustom(level)) {
        const Course* course = LevelStore::course(level);
        // A custom level with no course to show gets an empty title, so the caller must be ready
        // for an empty string.
        return course ? course->name : std::string();
    }
    // TRANSLATORS: the plate over the countdown: the level's number, then its course's name.
    return pf::formatText(words.tr("Level %1$s \u2014 %2$s"),
                          {std::to_string(level), words.tr(levelLook(level).name)});
}

}  // namespace tractor::levelart
