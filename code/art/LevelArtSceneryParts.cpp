/*
 * Turns sampled hill lines and picture kinds into display children, each function adding its own
 * to the container it is given. Shapes are built in level coordinates with y growing downwards,
 * and later polygons or children cover earlier ones. Hills and fences read their heights from a
 * Line, so they follow the same slope as the props. Stars and weather draw from the caller's
 * ArtRandom and advance it.
 */
#include "code/art/LevelArtSceneryParts.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "code/art/LevelArtScenery.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace tractor::levelart::scenery {

using pf::Point;

bool snowy(const LevelLook& look) { return look.props == Props::winter || look.props == Props::snowyFarm; }

Art bareTree(const LevelLook& look) {
    if (snowy(look)) return SnowTree;
    return look.props == Props::frost ? FrostTree : BareTree;
}

Line smoothed(const Line& in, double radius) {
    // The radius is cut down to whole samples, at least one to each side: 140 px becomes 17
    // samples.
    const int r = std::max(1, int(radius / gridStep));
    Line out{in.x0, std::vector<double>(in.y.size())};
    const int n = int(in.y.size());
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        // Past either end the end sample is repeated, so the divisor stays the same and the line
        // does not sag there. With a radius of 8, {0, 0, 30} becomes {0, 10, 20}.
        for (int k = -r; k <= r; ++k) sum += in.y[std::size_t(std::clamp(i + k, 0, n - 1))];
        out.y[std::size_t(i)] = sum / (2 * r + 1);
    }
    return out;
}

// Fewer than two samples add nothing, since each strip needs a left and a right one.
void addHills(pf::Container& into, const Line& top, double bottom, double fade, pf::Color hi, pf::Color lo) {
    std::size_t i = 0;
    while (i + 1 < top.y.size()) {
        auto shape = std::make_shared<pf::Shape>();
        shape->name = "hills";
        const double end = top.xAt(i) + pieceWidth;
        // i carries on between pieces, so the sample that ends one piece also starts the next and
        // no gap opens. A full piece has 256 / 8 = 32 strips.
        for (; i + 1 < top.y.size() && top.xAt(i) < end; ++i) {
            const double xa = top.xAt(i), xb = top.xAt(i + 1), ya = top.y[i], yb = top.y[i + 1];
            shape->addPolygon({{xa, ya}, {xb, yb}, {xb, yb + fade}, {xa, ya + fade}}, {hi, hi, lo, lo});
            shape->addPolygon({{xa, ya + fade}, {xb, yb + fade}, {xb, bottom}, {xa, bottom}}, lo);
        }
        into.addChild(shape);
    }
}

void place(pf::Container& into, Art kind, double x, double y, double height, double alpha) {
    const SceneryArt& a = sceneryArts()[kind];
    const double k = height / a.height, w = a.width * k;
    // The offsets of half the width and the full height put the bottom centre at the bitmap's own
    // origin, so b->x and b->y are the spot it stands on.
    auto b = std::make_shared<pf::Bitmap>(a.art, w, height, -w / 2, -height);
    b->x = x;
    b->y = y;
    b->alpha = alpha;
    into.addChild(b);
}

void placeFenceRun(pf::Container& into, const Line& hill, double x, double length) {
    const pf::Color ink = palette::outline, rail = pf::Color::rgb(0xe9d2a6), post = pf::Color::rgb(0xf4e2bd);
    auto fence = std::make_shared<pf::Shape>();
    fence->name = "fence";
    // The fence's foot is 14 px below the hill's top edge, so it stands on the slope and not on
    // the skyline.
    const auto base = [&](double at) { return hill.at(at) + 14; };
    for (double lift : {12.0, 24.0}) {
        // The ink band is drawn first and is 1.5 px wider on each side than the rail laid over it,
        // which leaves an outline.
        for (auto [half, colour] : {std::pair{3.5, ink}, std::pair{2.0, rail}}) {
            std::vector<Point> band;
            // The upper edge runs left to right and the lower edge back again, closing one polygon
            // per band. The 1e-9 keeps rounding from dropping a sample that falls right on the
            // end.
            for (double at = x - half; at <= x + length + half + 1e-9; at += gridStep)
                band.push_back({at, base(at) - lift - half});
            for (double at = x + length + half; at >= x - half - 1e-9; at -= gridStep)
                band.push_back({at, base(at) - lift + half});
            fence->addPolygon(std::move(band), colour);
        }
    }
    // At least one interval avoids a division by zero below. A length of 136 gives 4 intervals and
    // so 5 posts, 34 px apart.
    const int posts = std::max(1, int(length / 34));
    for (int k = 0; k <= posts; ++k) {
        const double px = x + length * k / posts, py = base(px);
        // The posts come after the rails to stand in front of them, each as a larger ink shape
        // under a smaller light one.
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

void addDim(pf::Container& into, const pf::Rect& area, const LevelLook& look) {
    if (look.dim <= 0) return;
    auto dim = std::make_shared<pf::Shape>();
    dim->name = "dim";
    pf::Color c = look.dimColor;
    // dim replaces the alpha of dimColor and must not exceed 1, where 255.5 is cut to 255; 0.4
    // gives 102.
    c.a = std::uint8_t(255 * look.dim + 0.5);
    dim->addRect(area.x, area.y, area.width, area.height, c);
    into.addChild(dim);
}

void addStars(pf::Container& into, const pf::Rect& area, double below, ArtRandom& rnd) {
    auto stars = std::make_shared<pf::Shape>();
    stars->name = "stars";
    // The step sets the density, so a wider area gets more stars instead of sparser ones.
    for (double x = area.x; x < area.x + area.width; x += rnd.between(3, 12)) {
        const double y = rnd.between(area.y, below), r = rnd.between(0.8, 1.9);
        const pf::Color c{255, 247, 214, std::uint8_t(rnd.between(120, 230))};
        stars->addPolygon({{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}}, c);
    }
    into.addChild(stars);
}

void addWeather(pf::Container& into, const pf::Rect& area, double below, const LevelLook& look,
                ArtRandom& rnd) {
    if (look.weather == Weather::clear) return;
    auto w = std::make_shared<pf::Shape>();
    w->name = "weather";
    const bool snow = look.weather == Weather::snow;
    // One flake or streak is added per step of 6 to 16 px, at a random height between the area's
    // top and `below`.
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
            // The lower end is shifted left by a quarter of the length, so a 12 px streak leans 3
            // px.
            w->addPolygon({{x, y}, {x + 1.2, y}, {x + 1.2 - len * 0.25, y + len}, {x - len * 0.25, y + len}},
                          pf::Color{220, 232, 244, 120});
        }
    }
    into.addChild(w);
}

}  // namespace tractor::levelart::scenery
