/*
 * Draws what warns of and marks a course's hazards, in level pixels: sign pictures ahead of them,
 * rows of spikes on the "death" boxes, and loose boards. Signs and spikes are worked out from the
 * level records in a single pass and added to the given container as one named child, or not at
 * all when no record matches. The board function instead takes its pose as plain numbers and hands
 * the shape back for the caller to place.
 */
#include "code/art/LevelArtHazards.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "code/art/LevelArtPalette.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

namespace {

using pf::Point;

constexpr double signWidth = 32, signHeight = 51;
// How far before the hazard's left end the sign stands, and the least room between signs.
constexpr double signLead = 120, signSpacing = 90;
// The spacing is a target that the spikes stretch or squeeze to fit the box; the rise is how far
// their points stand out beyond the box itself.
constexpr double tineSpacing = 7, tineRise = 6;

Point along(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A hazard's reach in x, in level pixels, and its sign's picture name, which must outlive the list
// since only the pointer is kept; string literals do.
struct Hazard {
    double left, right;
    const char* sign;
};

}  // namespace

// Walks the hazards from left to right, so records may come in any order. With hazards at 1000 to
// 1100 and from 1150, the signs stand at 880 and at 1132 (1100 + 32, as 1030 would lie inside the
// first). Were the second to start at 1120, 1132 would be past its left end and it would get no
// sign.
void addHazardSigns(pf::Container& into, const std::vector<LevelRecord>& records, const GroundLine& ground) {
    std::vector<Hazard> hazards;
    for (const LevelRecord& r : records) {
        if (r.name == "death") {
            const auto c = recordCorners(r);
            double left = c[0].x, right = c[0].x;
            for (const Point& p : c) left = std::min(left, p.x), right = std::max(right, p.x);
            hazards.push_back({left, right, "level/sign_spikes"});
        } else if (r.name == "Mina") {
            const double x = r.x * pixelsPerMetre;
            hazards.push_back({x - 20, x + 20, "level/sign_mine"});
        }
    }
    if (hazards.empty()) return;
    std::sort(hazards.begin(), hazards.end(),
              [](const Hazard& a, const Hazard& b) { return a.left < b.left; });
    auto signs = std::make_shared<pf::Container>();
    signs->name = "hazardSigns";
    double lastSign = -1e9, lastRight = -1e9;
    for (const Hazard& h : hazards) {
        // One sign warns of hazards that follow each other closely; a sign never stands
        // inside the hazard before it.
        const double x = std::max(h.left - signLead, lastRight + signWidth);
        if (x - lastSign >= signSpacing && x < h.left) {
            auto sign =
                std::make_shared<pf::Bitmap>(h.sign, signWidth, signHeight, -signWidth / 2, -signHeight);
            sign->x = x;
            // The foot goes 4 px below the ground's top, so no gap shows under it on a slope.
            sign->y = ground.topAt(x) + 4;
            signs->addChild(sign);
            lastSign = x;
        }
        // The maximum matters because a long hazard can end beyond one that starts after it.
        lastRight = std::max(lastRight, h.right);
    }
    into.addChild(signs);
}

void addSpikes(pf::Container& into, const std::vector<LevelRecord>& records) {
    auto spikes = std::make_shared<pf::Shape>();
    spikes->name = "spikes";
    const pf::Color steel = pf::Color::rgb(0xdfe3e8), shine = pf::Color::rgb(0xffffff);
    const pf::Color rail = palette::red, ink = palette::outline;
    bool any = false;
    for (const LevelRecord& r : records) {
        if (r.name != "death") continue;
        any = true;
        auto c = recordCorners(r);
        // The side of the box away from the ground is the one higher on the screen.
        if (c[0].y + c[1].y > c[2].y + c[3].y) c = {c[3], c[2], c[1], c[0]};
        const Point topA = c[0], topB = c[1], baseA = c[3], baseB = c[2];
        const double length = std::hypot(topB.x - topA.x, topB.y - topA.y);
        const double thick = std::hypot(baseA.x - topA.x, baseA.y - topA.y);
        // Both lengths are divisors below, so a box without length or thickness is skipped.
        if (length < 1e-6 || thick < 1e-6) continue;
        const Point up{(topA.x - baseA.x) / thick, (topA.y - baseA.y) / thick};
        const Point dir{(topB.x - topA.x) / length, (topB.y - topA.y) / length};
        // Moves p by u px from base toward top and by a px from end A toward end B, so the spikes
        // turn with the box.
        auto at = [&](Point p, double u, double a) {
            return Point{p.x + up.x * u + dir.x * a, p.y + up.y * u + dir.y * a};
        };
        const double railDepth = std::min(3.5, thick * 0.45);
        // A 60 px box gives round(8.57) = 9 spikes, 6.67 px apart; at least one keeps the step
        // finite on a very short box.
        const int tines = std::max(1, int(std::round(length / tineSpacing)));
        const double step = length / tines;
        // Outlines first, so neighbouring points share one dark rim.
        spikes->addPolygon({at(baseA, -1.3, -1.3), at(baseB, -1.3, 1.3), at(baseB, railDepth + 1.3, 1.3),
                            at(baseA, railDepth + 1.3, -1.3)},
                           ink);
        for (int k = 0; k < tines; ++k) {
            const Point foot = along(baseA, baseB, (k + 0.5) / tines);
            spikes->addPolygon({at(foot, railDepth - 0.5, -step / 2 - 1.2), at(foot, thick + tineRise + 2, 0),
                                at(foot, railDepth - 0.5, step / 2 + 1.2)},
                               ink);
        }
        for (int k = 0; k < tines; ++k) {
            const Point foot = along(baseA, baseB, (k + 0.5) / tines);
            spikes->addPolygon({at(foot, railDepth, -step / 2 + 0.6), at(foot, thick + tineRise, 0),
                                at(foot, railDepth, step / 2 - 0.6)},
                               {steel, shine, mix(steel, ink, 0.35)});
        }
        // The rail comes last to cover the dark feet, which start half a pixel inside it.
        spikes->addPolygon({baseA, baseB, at(baseB, railDepth, 0), at(baseA, railDepth, 0)}, rail);
    }
    if (any) into.addChild(spikes);
}

// Width and height are half-extents in metres, and the angle is used as given, without the quarter
// turn recordCorners adds. The position is baked into the corners, so the shape's own x and y are
// left untouched.
std::shared_ptr<pf::Shape> looseBoardPicture(double x, double y, double width, double height, double angle,
                                             const LevelLook& look) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double cx = x * pixelsPerMetre, cy = y * pixelsPerMetre;
    const double w = width * pixelsPerMetre, h = height * pixelsPerMetre;
    auto corner = [&](double lx, double ly) { return Point{cx + lx * c - ly * s, cy + lx * s + ly * c}; };
    const pf::Color light = mix(palette::woodLight, look.dimColor, look.dim * 0.6);
    const pf::Color dark = mix(palette::woodDark, look.dimColor, look.dim * 0.6);
    auto board = std::make_shared<pf::Shape>();
    board->name = "looseBoard";
    constexpr double rim = 1.3;
    board->addPolygon({corner(-w - rim, -h - rim), corner(w + rim, -h - rim), corner(w + rim, h + rim),
                       corner(-w - rim, h + rim)},
                      palette::outline);
    board->addPolygon({corner(-w, -h), corner(w, -h), corner(w, h), corner(-w, h)},
                      {light, light, dark, dark});
    // Nail heads near each end tell a loose board from the track's planks.
    for (double at : {-w + 3.5, w - 3.5}) {
        const Point n = corner(at, 0);
        board->addPolygon({{n.x - 1.1, n.y}, {n.x, n.y - 1.1}, {n.x + 1.1, n.y}, {n.x, n.y + 1.1}},
                          palette::woodSeam);
    }
    return board;
}

}  // namespace tractor::levelart
