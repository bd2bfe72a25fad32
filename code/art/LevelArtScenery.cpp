/*
 * Builds the backdrop from back to front, each added child covering the earlier ones. Two hill
 * lines are worked out first, the far one from the near one, and the sky bands, clouds and props
 * take their heights from them. One ArtRandom runs through every step, so an added, dropped or
 * moved draw changes all the random art after it. The lamps are chosen along with the near props
 * but drawn only after the dimming layer.
 */
#include "code/art/LevelArtScenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "code/art/LevelArtPalette.h"
#include "code/art/LevelArtSceneryParts.h"
#include "code/art/LevelLook.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

using pf::Point;
using namespace scenery;

// place() indexes this table with an Art value and no bounds check, so the entries must keep the
// enum's order. Width and height set only the proportions: the barn, 180 by 150, comes out 120
// wide when placed 100 tall.
const std::vector<SceneryArt>& sceneryArts() {
    static const std::vector<SceneryArt> arts{
        {"level/sun", 240, 240},
        {"level/cloud_big", 230, 100},
        {"level/cloud_small", 130, 60},
        {"level/barn", 180, 150},
        {"level/silo", 60, 170},
        {"level/farmhouse", 160, 128},
        {"level/tree_oak", 100, 124},
        {"level/tree_poplar", 48, 134},
        {"level/bush", 76, 40},
        {"level/fence", 200, 46},
        {"level/haybale", 70, 50},
        {"level/windmill", 110, 230},
        {"level/cow", 80, 56},
        {"level/sunflower", 34, 84},
        {"level/tree_apple", 100, 120},
        {"level/vines", 160, 64},
        {"level/pine_snow", 60, 130},
        {"level/lamp", 30, 110},
        {"level/glow", 120, 120},
        {"level/moon", 160, 160},
        {"level/village", 150, 90},
        {"level/tree_autumn", 100, 124},
        {"level/tree_autumn_red", 100, 124},
        {"level/poplar_autumn", 48, 134},
        {"level/tree_bare", 100, 124},
        {"level/tree_bare_frost", 100, 124},
        {"level/tree_bare_snow", 100, 124},
        {"level/stubble", 160, 34},
        {"level/apple_crates", 84, 62},
        {"level/pumpkins", 96, 44},
        {"level/corn_shock", 44, 76},
        {"level/scarecrow", 64, 100},
        {"level/snowman", 54, 80},
    };
    return arts;
}

void addBackdrop(pf::Container& into, const GroundLine& ground, const pf::Rect& area, Point start,
                 double gateX, std::uint32_t seed, const LevelLook& look) {
    ArtRandom rnd(seed);
    const double left = area.x, right = area.x + area.width, bottom = area.y + area.height;
    const double phase = rnd.between(0, 2 * pf::kPi);

    // The near hills keep a little above the highest track close by; the far ones
    // roll gently above those.
    Line mid{left, {}};
    // Smaller y is higher up. Running one step past the right edge also gives Line::at() the two
    // samples it needs.
    for (double x = left; x <= right + gridStep; x += gridStep)
        mid.y.push_back(ground.highestIn(x - 260, x + 260) - 34);
    // Smoothing comes before the waves, which it would otherwise flatten. It averages 136 px to
    // each side, well inside the 260 px searched above, so the line stays clear of the track
    // nearby.
    mid = smoothed(mid, 140);
    for (std::size_t i = 0; i < mid.y.size(); ++i) {
        const double x = mid.xAt(i);
        // The two waves together lower the line by at most 15 px, less than the 34 px it was
        // raised.
        mid.y[i] += 10 * std::sin(x / 190 + phase) + 5 * std::sin(x / 71 + 2 * phase);
    }
    Line far = smoothed(mid, 420);
    for (std::size_t i = 0; i < far.y.size(); ++i) {
        const double x = far.xAt(i);
        // The waves swing the far line by up to 35 px around its 58 px lift. The min keeps it at
        // least 26 px above the near hills at every sample.
        far.y[i] =
            std::min(far.y[i] - 58 + 24 * std::sin(x / 430 + 3 * phase) + 11 * std::sin(x / 157 + phase),
                     mid.y[i] - 26);
    }
    const auto [farLow, farHigh] = std::minmax_element(far.y.begin(), far.y.end());

    auto sky = std::make_shared<pf::Shape>();
    sky->name = "sky";
    // farLow is the smallest y, the highest hilltop, and farHigh the lowest point of that line.
    // With far.y between 100 and 180 the bands meet at -160, 80 and 200, so the last blend ends
    // behind the hills.
    const double y1 = *farLow - 260, y2 = *farLow - 20, y3 = *farHigh + 20;
    sky->addRect(left, area.y, area.width, y1 - area.y, look.skyTop);
    sky->addPolygon({{left, y1}, {right, y1}, {right, y2}, {left, y2}},
                    {look.skyTop, look.skyTop, look.skyMid, look.skyMid});
    sky->addPolygon({{left, y2}, {right, y2}, {right, y3}, {left, y3}},
                    {look.skyMid, look.skyMid, look.skyHaze, look.skyHaze});
    sky->addRect(left, y3, area.width, bottom - y3, look.skyHaze);
    into.addChild(sky);

    // Low enough to clear the race display along the top of the screen.
    if (look.light == SkyLight::sun) place(into, Sun, start.x + 440, start.y - 25, 190);
    // The picture's bottom lies 70 px under the far hill line, and the hills added later cover
    // that part, leaving 180 of its 250 px above the line.
    if (look.light == SkyLight::lowSun) place(into, Sun, start.x + 470, far.at(start.x + 470) + 70, 250);
    const bool clouded = look.light == SkyLight::clouded;
    for (double x = left + rnd.between(0, 200); x < right;
         x += clouded ? rnd.between(110, 220) : rnd.between(240, 520)) {
        // A clouded look skips this draw, so its random sequence differs from that of other looks
        // with the same seed.
        const bool big = clouded || rnd.next() < 0.5;
        const double high = clouded ? rnd.between(110, 230) : rnd.between(95, 190);
        place(into, big ? CloudBig : CloudSmall, x, far.at(x) - high,
              (big ? 100 : 60) * rnd.between(0.7, 1.05), look.light == SkyLight::moon ? 0.75 : 1);
    }

    addHills(into, far, bottom, 90, look.farHillTop, look.farHillLow);
    addSkyline(into, far, left, right, look, rnd);

    addHills(into, mid, bottom, 60, look.midHillTop, look.midHillLow);
    const std::vector<Point> lamps = addNearProps(into, mid, left, right, gateX, look, rnd);

    // What is added before this call is darkened; the stars, moon, glows, lamps and weather follow
    // it and keep their full brightness.
    addDim(into, area, look);
    if (look.light == SkyLight::moon) {
        addStars(into, area, *farLow - 40, rnd);
        place(into, Moon, start.x + 420, start.y - 10, 150);
    }
    for (const Point& lamp : lamps) {
        // The glow goes in before its lamp so that the lamp stands in front of it.
        place(into, Glow, lamp.x, lamp.y + 3, 90);
        place(into, Lamp, lamp.x, lamp.y, 52);
    }
    addWeather(into, area, *farHigh + 40, look, rnd);
}

}  // namespace tractor::levelart
