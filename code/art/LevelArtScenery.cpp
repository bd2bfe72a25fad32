#include "code/art/LevelArtScenery.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "code/art/LevelArtPalette.h"
#include "code/art/LevelLook.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

namespace {

using pf::Point;

constexpr double gridStep = 8;
constexpr double pieceWidth = 256;

enum Art {
    Sun,
    CloudBig,
    CloudSmall,
    Barn,
    Silo,
    Farmhouse,
    Oak,
    Poplar,
    Bush,
    Fence,
    Haybale,
    Windpump,
    Cow,
    Sunflower,
    AppleTree,
    Vines,
    Pine,
    Lamp,
    Glow,
    Moon,
    Village,
    // The second season's.
    AutumnOak,
    AutumnRed,
    AutumnPoplar,
    BareTree,
    FrostTree,
    SnowTree,
    Stubble,
    AppleCrates,
    Pumpkins,
    CornShock,
    Scarecrow,
    Snowman
};

bool snowy(const LevelLook& look) { return look.props == Props::winter || look.props == Props::snowyFarm; }

// The bare tree that suits the look's weather.
Art bareTree(const LevelLook& look) {
    if (snowy(look)) return SnowTree;
    return look.props == Props::frost ? FrostTree : BareTree;
}

// A line sampled every gridStep pixels from x0.
struct Line {
    double x0 = 0;
    std::vector<double> y;
    double at(double x) const {
        const double f = std::clamp((x - x0) / gridStep, 0.0, double(y.size() - 1));
        const std::size_t i = std::min(std::size_t(f), y.size() - 2);
        return y[i] + (y[i + 1] - y[i]) * (f - double(i));
    }
    double xAt(std::size_t i) const { return x0 + double(i) * gridStep; }
};

Line smoothed(const Line& in, double radius) {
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
    const double k = height / a.height, w = a.width * k;
    auto b = std::make_shared<pf::Bitmap>(a.art, w, height, -w / 2, -height);
    b->x = x;
    b->y = y;
    b->alpha = alpha;
    into.addChild(b);
}

// A fence along the hill from x over `length` px: two rails that follow the hill without
// a break and white posts standing on it.
void placeFenceRun(pf::Container& into, const Line& hill, double x, double length) {
    const pf::Color ink = palette::outline, rail = pf::Color::rgb(0xe9d2a6), post = pf::Color::rgb(0xf4e2bd);
    auto fence = std::make_shared<pf::Shape>();
    fence->name = "fence";
    const auto base = [&](double at) { return hill.at(at) + 14; };
    for (double lift : {12.0, 24.0}) {
        for (auto [half, colour] : {std::pair{3.5, ink}, std::pair{2.0, rail}}) {
            std::vector<Point> band;
            for (double at = x - half; at <= x + length + half + 1e-9; at += gridStep)
                band.push_back({at, base(at) - lift - half});
            for (double at = x + length + half; at >= x - half - 1e-9; at -= gridStep)
                band.push_back({at, base(at) - lift + half});
            fence->addPolygon(std::move(band), colour);
        }
    }
    const int posts = std::max(1, int(length / 34));
    for (int k = 0; k <= posts; ++k) {
        const double px = x + length * k / posts, py = base(px);
        fence->addPolygon({{px - 4.4, py + 2},
                           {px - 4.4, py - 31},
                           {px, py - 35.5},
                           {px + 4.4, py - 31},
                           {px + 4.4, py + 2}},
                          ink);
        fence->addPolygon({{px - 2.6, py + 0.5},
                           {px - 2.6, py - 30.2},
                           {px, py - 33},
                           {px + 2.6, py - 30.2},
                           {px + 2.6, py + 0.5}},
                          post);
    }
    into.addChild(fence);
}

// A translucent layer over everything added so far: evening and night light.
void addDim(pf::Container& into, const pf::Rect& area, const LevelLook& look) {
    if (look.dim <= 0) return;
    auto dim = std::make_shared<pf::Shape>();
    dim->name = "dim";
    pf::Color c = look.dimColor;
    c.a = std::uint8_t(255 * look.dim + 0.5);
    dim->addRect(area.x, area.y, area.width, area.height, c);
    into.addChild(dim);
}

// Small stars over the sky above `below`.
void addStars(pf::Container& into, const pf::Rect& area, double below, ArtRandom& rnd) {
    auto stars = std::make_shared<pf::Shape>();
    stars->name = "stars";
    for (double x = area.x; x < area.x + area.width; x += rnd.between(3, 12)) {
        const double y = rnd.between(area.y, below), r = rnd.between(0.8, 1.9);
        const pf::Color c{255, 247, 214, std::uint8_t(rnd.between(120, 230))};
        stars->addPolygon({{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}}, c);
    }
    into.addChild(stars);
}

// Rain streaks or snowflakes over the backdrop; the race adds moving ones in front.
void addWeather(pf::Container& into, const pf::Rect& area, double below, const LevelLook& look,
                ArtRandom& rnd) {
    if (look.weather == Weather::clear) return;
    auto w = std::make_shared<pf::Shape>();
    w->name = "weather";
    const bool snow = look.weather == Weather::snow;
    for (double x = area.x; x < area.x + area.width; x += rnd.between(6, 16)) {
        const double y = rnd.between(area.y, below);
        if (snow) {
            const double r = rnd.between(1.2, 2.4);
            w->addPolygon({{x - r, y},
                           {x - r * 0.7, y - r * 0.7},
                           {x, y - r},
                           {x + r * 0.7, y - r * 0.7},
                           {x + r, y},
                           {x + r * 0.7, y + r * 0.7},
                           {x, y + r},
                           {x - r * 0.7, y + r * 0.7}},
                          pf::Color{255, 255, 255, 210});
        } else {
            const double len = rnd.between(8, 16);
            w->addPolygon({{x, y}, {x + 1.2, y}, {x + 1.2 - len * 0.25, y + len}, {x - len * 0.25, y + len}},
                          pf::Color{220, 232, 244, 120});
        }
    }
    into.addChild(w);
}

}  // namespace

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

namespace {

// The skyline along the far hills.
void addSkyline(pf::Container& into, const Line& far, double left, double right, const LevelLook& look,
                ArtRandom& rnd) {
    double lastVillage = left - 2000;
    for (double x = left + rnd.between(20, 80); x < right; x += rnd.between(50, 210)) {
        const double base = far.at(x) + 4, roll = rnd.next();
        switch (look.skyline) {
            case Skyline::pines:
                place(into, Pine, x, base, 34 * rnd.between(0.8, 1.25), 0.85);
                break;
            case Skyline::village:
                if (x - lastVillage > 900 && roll < 0.35) {
                    lastVillage = x;
                    place(into, Village, x, base + 2, 44, 0.85);
                    x += 60;
                } else {
                    const Art tree = snowy(look) ? (roll < 0.7 ? Pine : SnowTree) : roll < 0.7 ? Oak : Poplar;
                    place(into, tree, x, base, 30 * rnd.between(0.8, 1.2), 0.8);
                }
                break;
            case Skyline::autumnWoods: {
                const Art tree = roll < 0.4 ? AutumnOak : roll < 0.7 ? AutumnRed : AutumnPoplar;
                place(into, tree, x, base, (tree == AutumnPoplar ? 36 : 30) * rnd.between(0.8, 1.2), 0.8);
                break;
            }
            case Skyline::bareTrees:
                place(into,
                      roll < 0.75                       ? bareTree(look)
                      : look.props == Props::lateAutumn ? AutumnPoplar
                                                        : Pine,
                      x, base, 32 * rnd.between(0.8, 1.2), 0.8);
                break;
            case Skyline::windpumps:
                if (roll < 0.22) {
                    place(into, Windpump, x, base, 56, 0.8);
                    break;
                }
                [[fallthrough]];
            case Skyline::oaks:
            case Skyline::poplars: {
                const bool oak = look.skyline == Skyline::poplars ? roll < 0.25 : roll < 0.6;
                place(into, oak ? Oak : Poplar, x, base, (oak ? 30 : 36) * rnd.between(0.8, 1.2), 0.8);
                break;
            }
        }
    }
}

// How often each kind of thing stands on the near hills, by the look's props.
struct PropMix {
    double building, tree, fence, hay, cow, flowers, bush, special;
    Art treeArt, specialArt;
    Art flowerArt = Sunflower, bushArt = Bush;
};

PropMix propMix(Props props) {
    switch (props) {
        case Props::harvest:
            return {0.32, 0.22, 0.08, 0.34, 0.02, 0.2, 0.04, 0, Poplar, Poplar};
        case Props::orchard:
            return {0.22, 0.1, 0.1, 0.04, 0.04, 0.02, 0.04, 0.66, Oak, AppleTree};
        case Props::vineyard:
            return {0.24, 0.12, 0.02, 0.02, 0.0, 0.04, 0.04, 0.76, Poplar, Vines};
        case Props::pasture:
            return {0.3, 0.3, 0.24, 0.06, 0.34, 0.0, 0.06, 0, Oak, Oak};
        case Props::winter:
            return {0.34, 0.0, 0.2, 0.0, 0.0, 0.0, 0.0, 0.8, Pine, Pine};
        case Props::stubble:
            return {0.3, 0.16, 0.1, 0.36, 0.03, 0.14, 0.0, 0.6, AutumnPoplar, Stubble, CornShock};
        case Props::appleHarvest:
            return {0.22, 0.08, 0.1, 0.06, 0.02, 0.0, 0.04, 0.7, AutumnOak, AppleCrates};
        case Props::pumpkins:
            return {0.26, 0.16, 0.08, 0.12, 0.0, 0.18, 0.0, 0.6, AutumnOak, Pumpkins, CornShock};
        case Props::autumnWoods:
            return {0.24, 0.5, 0.1, 0.14, 0.06, 0.0, 0.06, 0.5, AutumnOak, AutumnOak};
        case Props::lateAutumn:
            return {0.3, 0.5, 0.2, 0.06, 0.1, 0.0, 0.06, 0.3, BareTree, AutumnRed};
        case Props::frost:
            return {0.3, 0.5, 0.24, 0.08, 0.04, 0.0, 0.0, 0.2, FrostTree, Pine};
        case Props::snowyFarm:
            return {0.34, 0.3, 0.2, 0.0, 0.0, 0.0, 0.16, 0.5, SnowTree, Pine, Sunflower, Snowman};
        case Props::farm:
            break;
    }
    return {0.42, 0.62, 0.1, 0.08, 0.07, 0.07, 0.06, 0, Oak, Oak};
}

}  // namespace

void addBackdrop(pf::Container& into, const GroundLine& ground, const pf::Rect& area, Point start,
                 double gateX, std::uint32_t seed, const LevelLook& look) {
    ArtRandom rnd(seed);
    const double left = area.x, right = area.x + area.width, bottom = area.y + area.height;
    const double phase = rnd.between(0, 2 * pf::kPi);

    // The near hills keep a little above the highest track close by; the far ones
    // roll gently above those.
    Line mid{left, {}};
    for (double x = left; x <= right + gridStep; x += gridStep)
        mid.y.push_back(ground.highestIn(x - 260, x + 260) - 34);
    mid = smoothed(mid, 140);
    for (std::size_t i = 0; i < mid.y.size(); ++i) {
        const double x = mid.xAt(i);
        mid.y[i] += 10 * std::sin(x / 190 + phase) + 5 * std::sin(x / 71 + 2 * phase);
    }
    Line far = smoothed(mid, 420);
    for (std::size_t i = 0; i < far.y.size(); ++i) {
        const double x = far.xAt(i);
        far.y[i] =
            std::min(far.y[i] - 58 + 24 * std::sin(x / 430 + 3 * phase) + 11 * std::sin(x / 157 + phase),
                     mid.y[i] - 26);
    }
    const auto [farLow, farHigh] = std::minmax_element(far.y.begin(), far.y.end());

    auto sky = std::make_shared<pf::Shape>();
    sky->name = "sky";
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
    if (look.light == SkyLight::lowSun) place(into, Sun, start.x + 470, far.at(start.x + 470) + 70, 250);
    const bool clouded = look.light == SkyLight::clouded;
    for (double x = left + rnd.between(0, 200); x < right;
         x += clouded ? rnd.between(110, 220) : rnd.between(240, 520)) {
        const bool big = clouded || rnd.next() < 0.5;
        const double high = clouded ? rnd.between(110, 230) : rnd.between(95, 190);
        place(into, big ? CloudBig : CloudSmall, x, far.at(x) - high,
              (big ? 100 : 60) * rnd.between(0.7, 1.05), look.light == SkyLight::moon ? 0.75 : 1);
    }

    addHills(into, far, bottom, 90, look.farHillTop, look.farHillLow);
    addSkyline(into, far, left, right, look, rnd);

    addHills(into, mid, bottom, 60, look.midHillTop, look.midHillLow);
    const PropMix mix = propMix(look.props);
    const double total =
        mix.building + mix.tree + mix.fence + mix.hay + mix.cow + mix.flowers + mix.bush + mix.special;
    double lastBig = left - 1000;
    std::vector<Point> lamps;
    for (double x = left + rnd.between(60, 200); x < right - 60; x += rnd.between(130, 300)) {
        const double base = mid.at(x) + 6;
        double roll = rnd.next() * total;
        const bool nearGate = std::fabs(x - gateX) < 330;
        if (look.lamps && (lamps.empty() || x - lamps.back().x > 380))
            lamps.push_back({x - 40, mid.at(x - 40) + 8});
        if ((roll -= mix.building) < 0) {
            if (x - lastBig <= 800 || nearGate) {
                place(into, mix.treeArt, x, base,
                      mix.treeArt == Pine ? rnd.between(70, 96) : rnd.between(66, 92));
                continue;
            }
            lastBig = x;
            const double pick = rnd.next();
            if (pick < 0.4) {
                place(into, Barn, x, base, 100);
                place(into, Silo, x + 74, mid.at(x + 74) + 6, 118);
                if (!snowy(look)) place(into, Haybale, x - 78, mid.at(x - 78) + 8, 30);
                x += 90;
            } else if (pick < 0.7 || snowy(look)) {
                place(into, mix.treeArt, x + 66, mid.at(x + 66) + 6, mix.treeArt == Pine ? 96 : 84);
                place(into, Farmhouse, x, base, 86);
                x += 60;
            } else {
                place(into, Windpump, x, base, 150);
            }
        } else if ((roll -= mix.tree) < 0) {
            Art tree = mix.treeArt;
            if (tree == Oak) tree = rnd.next() < 0.65 ? Oak : Poplar;
            if (tree == AutumnOak) {
                const double pick = rnd.next();
                tree = pick < 0.45 ? AutumnOak : pick < 0.75 ? AutumnRed : AutumnPoplar;
            }
            // Late in the year some trees have lost their leaves, some still hold them.
            if (tree == BareTree && rnd.next() < 0.3) tree = AutumnRed;
            place(into, tree, x, base, rnd.between(66, 92));
        } else if ((roll -= mix.fence) < 0) {
            if (nearGate) continue;
            const double length = 34.0 * (4 + int(rnd.next() * 6));
            placeFenceRun(into, mid, x - 60, length);
            x += length - 100;
        } else if ((roll -= mix.hay) < 0) {
            for (int k = 0, n = 1 + int(rnd.next() * 3); k < n; ++k)
                place(into, Haybale, x + k * 34, mid.at(x + k * 34) + 8, 30);
            x += 60;
        } else if ((roll -= mix.cow) < 0) {
            place(into, Cow, x, base + 6, 34);
        } else if ((roll -= mix.flowers) < 0) {
            if (mix.flowerArt == CornShock) {
                for (int k = 0; k < 3; ++k)
                    place(into, CornShock, x + k * 26, mid.at(x + k * 26) + 8, rnd.between(40, 50));
                x += 50;
                continue;
            }
            for (int k = 0; k < 4; ++k)
                place(into, Sunflower, x + k * 13, mid.at(x + k * 13) + 10, rnd.between(38, 50));
        } else if ((roll -= mix.bush) < 0) {
            if (mix.bushArt == Snowman)
                place(into, Snowman, x, base + 4, 40);
            else
                place(into, Bush, x, base + 4, 28);
        } else if (mix.specialArt == Stubble) {
            // A harvested field, sometimes with a bale or a scarecrow left on it.
            const int strips = 2 + int(rnd.next() * 2);
            for (int k = 0; k < strips; ++k) place(into, Stubble, x + k * 76, mid.at(x + k * 76) + 12, 24);
            const double extra = rnd.next();
            if (extra < 0.4)
                place(into, Haybale, x + 40, mid.at(x + 40) + 6, 28);
            else if (extra < 0.6)
                place(into, Scarecrow, x + 60, mid.at(x + 60) + 6, 54);
            x += strips * 76 - 60;
        } else if (mix.specialArt == AppleCrates) {
            place(into, AppleTree, x, base, rnd.between(62, 74));
            place(into, AppleCrates, x + 50, mid.at(x + 50) + 8, 30);
            place(into, AppleTree, x + 100, mid.at(x + 100) + 6, rnd.between(62, 74));
            x += 110;
        } else if (mix.specialArt == Pumpkins) {
            for (int k = 0; k < 2; ++k) place(into, Pumpkins, x + k * 50, mid.at(x + k * 50) + 10, 22);
            if (rnd.next() < 0.45) place(into, Scarecrow, x + 112, mid.at(x + 112) + 6, 56);
            x += 100;
        } else if (mix.specialArt == Vines) {
            for (int k = 0; k < 3; ++k) place(into, Vines, x + k * 52, mid.at(x + k * 52) + 10, 34 - k * 2);
            x += 110;
        } else {
            for (int k = 0; k < 3; ++k) {
                const double tx = x + k * rnd.between(40, 56);
                place(into, mix.specialArt, tx, mid.at(tx) + 6,
                      mix.specialArt == Pine ? rnd.between(64, 92) : rnd.between(58, 76));
            }
            x += 120;
        }
    }

    addDim(into, area, look);
    if (look.light == SkyLight::moon) {
        addStars(into, area, *farLow - 40, rnd);
        place(into, Moon, start.x + 420, start.y - 10, 150);
    }
    for (const Point& lamp : lamps) {
        place(into, Glow, lamp.x, lamp.y + 3, 90);
        place(into, Lamp, lamp.x, lamp.y, 52);
    }
    addWeather(into, area, *farHigh + 40, look, rnd);
}

}  // namespace tractor::levelart
