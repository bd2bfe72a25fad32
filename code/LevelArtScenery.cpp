/*
 * Builds a level's backdrop from sky, two ranges of hills and scenery pictures, added from back to
 * front. The near hill line is derived from the ground, the far line from the near one, and the
 * sky's bands from the far line's extremes, so these calculations must keep their order. Scenery
 * asks the hill lines for its height. All chance comes from one generator made from the seed, so
 * an added or removed draw shifts everything placed after it. Y grows downwards throughout.
 */
#include "code/LevelArtScenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "code/LevelArtPalette.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

namespace {

using pf::Point;

constexpr double gridStep = 8;
constexpr double pieceWidth = 256;

// The values index sceneryArts(), so both must list the pictures in the same order.
enum Art { Sun, CloudBig, CloudSmall, Barn, Silo, Farmhouse, Oak, Poplar, Bush, Fence, Haybale, Windpump, Cow, Sunflower };

// A line sampled every gridStep pixels from x0.
struct Line {
    double x0 = 0;
    std::vector<double> y;
    double at(double x) const {
        // Positions beyond either end take the height of that end.
        const double f = std::clamp((x - x0) / gridStep, 0.0, double(y.size() - 1));
        // Stops at the last but one sample so that i + 1 exists; the line therefore needs at least
        // two samples. With x0 0, x 20 gives f 2.5, halfway between samples 2 and 3.
        const std::size_t i = std::min(std::size_t(f), y.size() - 2);
        return y[i] + (y[i + 1] - y[i]) * (f - double(i));
    }
    double xAt(std::size_t i) const { return x0 + double(i) * gridStep; }
};

Line smoothed(const Line& in, double radius) {
    // Samples averaged on each side: a radius of 140 gives 17, so 35 in all. Near the ends the
    // outermost sample is repeated, which keeps the divisor constant.
    const int r = std::max(1, int(radius / gridStep));
    Line out{in.x0, std::vector<double>(in.y.size())};
    const int n = int(in.y.size());
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int k = -r; k <= r; ++k) sum += in.y[std::size_t(std::clamp(i + k, 0, n - 1))];
        out.y[std::size_t(i)] = sum / (2 * r + 1);
    }
    return out;
}

// Hills from a top line down to `bottom`, in pieces; gradient over the first `fade` px.
void addHills(pf::Container& into, const Line& top, double bottom, double fade, pf::Color hi, pf::Color lo) {
    // Shared by all pieces: each starts at the sample where the last one ended, so no gap opens
    // between them. A full piece holds 32 strips of 8 px.
    std::size_t i = 0;
    while (i + 1 < top.y.size()) {
        auto shape = std::make_shared<pf::Shape>();
        shape->name = "hills";
        const double end = top.xAt(i) + pieceWidth;
        for (; i + 1 < top.y.size() && top.xAt(i) < end; ++i) {
            const double xa = top.xAt(i), xb = top.xAt(i + 1), ya = top.y[i], yb = top.y[i + 1];
            shape->addPolygon({{xa, ya}, {xb, yb}, {xb, yb + fade}, {xa, ya + fade}}, {hi, hi, lo, lo});
            shape->addPolygon({{xa, ya + fade}, {xb, yb + fade}, {xb, bottom}, {xa, bottom}}, lo);
        }
        into.addChild(shape);
    }
}

// A picture standing with its bottom centre at (x, y), `height` design px tall.
void place(pf::Container& into, Art kind, double x, double y, double height, double alpha = 1) {
    const SceneryArt& a = sceneryArts()[kind];
    // The width follows the height to keep the proportions: a barn of 180 x 150 placed 100 tall is
    // 120 wide. The offsets put the bitmap's origin at its bottom centre.
    const double k = height / a.height, w = a.width * k;
    auto b = std::make_shared<pf::Bitmap>(a.art, w, height, -w / 2, -height);
    b->x = x;
    b->y = y;
    b->alpha = alpha;
    into.addChild(b);
}

void placeFenceRun(pf::Container& into, const Line& hill, double x, int segments) {
    const SceneryArt& a = sceneryArts()[Fence];
    const double h = 30, w = a.width * h / a.height;
    // Segments overlap by 2 px to hide the joints.
    for (int s = 0; s < segments; ++s, x += w - 2) {
        const double y0 = hill.at(x) + 14, y1 = hill.at(x + w) + 14;
        auto b = std::make_shared<pf::Bitmap>(a.art, w, h, 0, -h);
        b->x = x;
        b->y = y0;
        // Turns about the bottom left corner, so that the foot of the segment follows the slope
        // between its two ends.
        b->rotation = pf::radToDeg(std::atan2(y1 - y0, w));
        into.addChild(b);
    }
}

}  // namespace

// Each entry gives a picture's name and its design width and height. The order is that of Art.
const std::vector<SceneryArt>& sceneryArts() {
    static const std::vector<SceneryArt> arts{
        {"level/sun", 240, 240},       {"level/cloud_big", 230, 100}, {"level/cloud_small", 130, 60},
        {"level/barn", 180, 150},      {"level/silo", 60, 170},       {"level/farmhouse", 160, 128},
        {"level/tree_oak", 100, 124},  {"level/tree_poplar", 48, 134}, {"level/bush", 76, 40},
        {"level/fence", 200, 46},      {"level/haybale", 70, 50},     {"level/windmill", 110, 230},
        {"level/cow", 80, 56},         {"level/sunflower", 34, 84},
    };
    return arts;
}

void addBackdrop(pf::Container& into, const GroundLine& ground, const pf::Rect& area, Point start,
                 double gateX, std::uint32_t seed) {
    ArtRandom rnd(seed);
    const double left = area.x, right = area.x + area.width, bottom = area.y + area.height;
    const double phase = rnd.between(0, 2 * pf::kPi);

    // The near hills keep a little above the highest track close by; the far ones
    // roll gently above those.
    Line mid{left, {}};
    // Runs one step beyond the right edge so that the last sample does not fall short of it.
    for (double x = left; x <= right + gridStep; x += gridStep)
        mid.y.push_back(ground.highestIn(x - 260, x + 260) - 34);
    mid = smoothed(mid, 140);
    for (std::size_t i = 0; i < mid.y.size(); ++i) {
        const double x = mid.xAt(i);
        // Added after the smoothing, which would otherwise flatten the waves.
        mid.y[i] += 10 * std::sin(x / 190 + phase) + 5 * std::sin(x / 71 + 2 * phase);
    }
    Line far = smoothed(mid, 420);
    for (std::size_t i = 0; i < far.y.size(); ++i) {
        const double x = far.xAt(i);
        // The smaller y is the higher one, so the second term keeps the far hills at least 26 px
        // above the near ones. With near 300, smoothed 340 and no waves, 282 loses to 274.
        far.y[i] = std::min(far.y[i] - 58 + 24 * std::sin(x / 430 + 3 * phase) + 11 * std::sin(x / 157 + phase),
                            mid.y[i] - 26);
    }
    // farLow is the smallest y, so it marks the highest crest, and farHigh marks the deepest dip.
    const auto [farLow, farHigh] = std::minmax_element(far.y.begin(), far.y.end());

    auto sky = std::make_shared<pf::Shape>();
    sky->name = "sky";
    // The blend starts 260 px above the highest crest and ends 20 px below the deepest dip, so
    // plain haze begins only behind the hills.
    const double y1 = *farLow - 260, y2 = *farLow - 20, y3 = *farHigh + 20;
    sky->addRect(left, area.y, area.width, y1 - area.y, palette::skyTop);
    sky->addPolygon({{left, y1}, {right, y1}, {right, y2}, {left, y2}},
                    {palette::skyTop, palette::skyTop, palette::skyMid, palette::skyMid});
    sky->addPolygon({{left, y2}, {right, y2}, {right, y3}, {left, y3}},
                    {palette::skyMid, palette::skyMid, palette::skyHaze, palette::skyHaze});
    sky->addRect(left, y3, area.width, bottom - y3, palette::skyHaze);
    into.addChild(sky);

    // Low enough to clear the race display along the top of the screen.
    place(into, Sun, start.x + 440, start.y - 25, 190);
    for (double x = left + rnd.between(0, 200); x < right; x += rnd.between(240, 520)) {
        const bool big = rnd.next() < 0.5;
        place(into, big ? CloudBig : CloudSmall, x, far.at(x) - rnd.between(95, 190), (big ? 100 : 60) * rnd.between(0.7, 1.05));
    }

    addHills(into, far, bottom, 90, palette::farHillTop, palette::farHillLow);
    for (double x = left + rnd.between(20, 80); x < right; x += rnd.between(50, 210)) {
        const bool oak = rnd.next() < 0.6;
        // Sunk 4 px into the hill so that no gap shows under the trunk on a slope. The near hills,
        // added later, cover whatever reaches down to them.
        place(into, oak ? Oak : Poplar, x, far.at(x) + 4, (oak ? 30 : 36) * rnd.between(0.8, 1.2), 0.8);
    }

    addHills(into, mid, bottom, 60, palette::midHillTop, palette::midHillLow);
    // Far enough back that the 800 px spacing allows a building group from the start.
    double lastBig = left - 1000;
    for (double x = left + rnd.between(60, 200); x < right - 60; x += rnd.between(130, 300)) {
        const double base = mid.at(x) + 6;
        // One roll picks the kind, and a refused kind falls through to the next branch that
        // accepts it. A roll of 0.3 gives buildings, or a tree if the last group is too close or
        // the gate is near; 0.65 gives a fence, or hay bales near the gate.
        const double roll = rnd.next();
        const bool nearGate = std::fabs(x - gateX) < 330;
        if (x - lastBig > 800 && roll < 0.42 && !nearGate) {
            lastBig = x;
            const double pick = rnd.next();
            if (pick < 0.4) {
                place(into, Barn, x, base, 100);
                // Each part of a group reads the hill at its own x, so neighbours stand properly
                // on sloping ground.
                place(into, Silo, x + 74, mid.at(x + 74) + 6, 118);
                place(into, Haybale, x - 78, mid.at(x - 78) + 8, 30);
                // Moves past the group before the loop adds its random step, which keeps the next
                // item off it.
                x += 90;
            } else if (pick < 0.7) {
                place(into, Oak, x + 66, mid.at(x + 66) + 6, 84);
                place(into, Farmhouse, x, base, 86);
                x += 60;
            } else {
                place(into, Windpump, x, base, 150);
            }
        } else if (roll < 0.62) {
            place(into, rnd.next() < 0.65 ? Oak : Poplar, x, base, rnd.between(66, 92));
        } else if (roll < 0.72 && !nearGate) {
            placeFenceRun(into, mid, x - 60, 2 + int(rnd.next() * 3));
            x += 260;
        } else if (roll < 0.8) {
            for (int k = 0, n = 1 + int(rnd.next() * 3); k < n; ++k)
                place(into, Haybale, x + k * 34, mid.at(x + k * 34) + 8, 30);
            x += 60;
        } else if (roll < 0.87) {
            place(into, Cow, x, base + 6, 34);
        } else if (roll < 0.94) {
            // Four flowers 13 px apart, each with its own ground height and random size.
            for (int k = 0; k < 4; ++k) place(into, Sunflower, x + k * 13, mid.at(x + k * 13) + 10, rnd.between(38, 50));
        } else {
            place(into, Bush, x, base + 4, 28);
        }
    }
}

}  // namespace tractor::levelart
