/*
 * Draws the built parts of a course as coloured shapes: the planks, the barn at the start and the
 * gate at the finish. Positions come from the level records, turned from metres into pixels, and y
 * grows downwards, so the top of a thing is its smallest y. Within each function the order of
 * adding decides what covers what. The three functions do not call each other, but the finish line
 * is a shape of its own so that the caller can lift it over the planks.
 */
#include "code/art/LevelArtCourse.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "code/art/LevelArtPalette.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

namespace {

using pf::Point;

// When b is a unit vector, k is a distance in pixels, and a negative k steps backwards.
Point plus(Point a, Point b, double k = 1) { return {a.x + b.x * k, a.y + b.y * k}; }

// From (0, 0) to (30, 40) gives (0.6, 0.8). Points that coincide give a zero vector instead of a
// division by zero, so offsets along it vanish.
Point unit(Point from, Point to) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    return len > 1e-9 ? Point{dx / len, dy / len} : Point{0, 0};
}

std::shared_ptr<pf::Shape> namedShape(const char* name) {
    auto s = std::make_shared<pf::Shape>();
    s->name = name;
    return s;
}

}  // namespace

// Collects each kind of part from all planks in one shape and stacks the shapes at the end. Drawn
// plank by plank, the outline of one would cover the wood of its neighbour.
void addPlanks(pf::Container& into, const std::vector<LevelRecord>& records, const LevelLook& look) {
    auto outlines = namedShape("plankOutlines");
    auto planks = namedShape("planks");
    auto shine = namedShape("plankShine");
    auto seams = namedShape("plankSeams");
    auto joints = namedShape("plankJoints");
    auto cover = namedShape("plankCover");
    auto coverRim = namedShape("plankCoverRim");
    const pf::Color light = mix(palette::woodLight, look.dimColor, look.dim * 0.6);
    const pf::Color dark = mix(palette::woodDark, look.dimColor, look.dim * 0.6);
    const pf::Color shineColor = mix(palette::woodShine, look.dimColor, look.dim * 0.6);
    // Each plank's top and bottom edges from left to right, to close the joints with the next.
    struct Edges {
        Point topLeft, topRight, bottomLeft, bottomRight;
    };
    std::vector<Edges> track;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const LevelRecord& r = records[i];
        if (r.name != "terrain" || r.type != "rectangle") continue;
        const auto c = recordCorners(r);
        // The -height side (corners 0 and 1) is on top unless the box is turned over.
        const bool flipped = c[0].y + c[1].y > c[2].y + c[3].y;
        // Names the ends by where they are seen, whatever the box's turn. Turned by 180 degrees,
        // corner 3 is at the top right and corner 2 at the top left, so the flipped choice gives
        // them right to left and the swap below puts them in order.
        if (isTrackPlank(records, i)) {
            Point tl = flipped ? c[3] : c[0], tr = flipped ? c[2] : c[1];
            Point bl = flipped ? c[0] : c[3], br = flipped ? c[1] : c[2];
            if (tl.x > tr.x) {
                std::swap(tl, tr);
                std::swap(bl, br);
            }
            track.push_back({tl, tr, bl, br});
            // Snow stays on planks that are not too steep for it, a little past each end so
            // neighbours' covers meet.
            if (look.plankCoverDepth > 0 && std::fabs(tr.y - tl.y) < 1.2 * std::fabs(tr.x - tl.x)) {
                // The slope limit of 1.2 is about 50 degrees, and a vertical plank fails the
                // strict comparison. Here run points along the top edge and rise points out of the
                // wood, so the cover leans with the plank.
                const Point run = unit(tl, tr), rise = unit(bl, tl);
                const double d = look.plankCoverDepth;
                cover->addPolygon({plus(tl, run, -0.8), plus(tr, run, 0.8), plus(plus(tr, run, 0.3), rise, d),
                                   plus(plus(tl, run, -0.3), rise, d)},
                                  look.plankCover);
                // The same outline made larger and drawn beneath the cover: 0.6 px shows past each
                // end at the bottom, 0.4 px at the top corners and 1.1 px above.
                coverRim->addPolygon(
                    {plus(tl, run, -1.4), plus(tr, run, 1.4), plus(plus(tr, run, 0.7), rise, d + 1.1),
                     plus(plus(tl, run, -0.7), rise, d + 1.1)},
                    palette::outline);
            }
        }
        // The colours go by corner, so a box turned over needs them reversed to keep its light
        // side up.
        planks->addPolygon({c[0], c[1], c[2], c[3]}, flipped
                                                         ? std::vector<pf::Color>{dark, dark, light, light}
                                                         : std::vector<pf::Color>{light, light, dark, dark});
        // These directions belong to the box and turn with it, so the rim is even at any angle: a
        // plank of 100 by 10 px gets an outline of 102.6 by 12.6.
        const Point along = unit(c[0], c[1]), across = unit(c[0], c[3]);
        constexpr double rim = 1.3;
        outlines->addPolygon(
            {plus(plus(c[0], along, -rim), across, -rim), plus(plus(c[1], along, rim), across, -rim),
             plus(plus(c[2], along, rim), across, rim), plus(plus(c[3], along, -rim), across, rim)},
            palette::outline);
        const Point t0 = flipped ? c[3] : c[0], t1 = flipped ? c[2] : c[1];
        // Points from the visible top edge into the wood; across runs from corner 0 to corner 3,
        // which is the wrong way when the box is turned over.
        const Point in = flipped ? Point{-across.x, -across.y} : across;
        const double thick = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
        // At most 30 percent of the thickness, so a thin plank is not all shine: 4 px of wood gets
        // 1.2 px.
        const double band = std::min(1.6, thick * 0.3);
        shine->addPolygon({t0, t1, plus(t1, in, band), plus(t0, in, band)}, shineColor);
        const double length = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
        // Short planks get no end seams. On one 100 px long the seams cover 1.2 to 2.4 and 97.6 to
        // 98.8, equally far from both ends.
        if (length > 24) {
            for (double at : {1.2, length - 2.4}) {
                const Point a = plus(c[0], along, at), b = plus(c[3], along, at);
                seams->addPolygon({a, plus(a, along, 1.2), plus(b, along, 1.2), b}, palette::woodSeam);
            }
        }
    }
    // Where one plank ends close to where the next begins, the wedge between their ends
    // is filled with wood: no notch of outline shows above the joint, no gap below it.
    std::sort(track.begin(), track.end(),
              [](const Edges& a, const Edges& b) { return a.topLeft.x < b.topLeft.x; });
    // Sorting by left end lets the inner loop stop at the first plank that begins 8 px or more
    // past this one's right end. That is wider than the 6 px allowed for a joint, so no match is
    // missed. Writing i + 1 keeps an empty track from wrapping below zero.
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {
        const Edges& a = track[i];
        for (std::size_t j = i + 1; j < track.size() && track[j].topLeft.x < a.topRight.x + 8; ++j) {
            const Edges& b = track[j];
            // Measured between the top corners, for gaps and overlaps alike: 3 px across and 4
            // down is 5 and gets filled, 5 and 5 is about 7 and does not.
            if (std::hypot(b.topLeft.x - a.topRight.x, b.topLeft.y - a.topRight.y) > 6) continue;
            joints->addPolygon({a.topRight, b.topLeft, b.bottomLeft, a.bottomRight},
                               {light, light, dark, dark});
            const double band = 1.6;
            joints->addPolygon({a.topRight,
                                b.topLeft,
                                {b.topLeft.x, b.topLeft.y + band},
                                {a.topRight.x, a.topRight.y + band}},
                               shineColor);
        }
    }
    // Outlines go lowest so that just their rims show, and the joints go over them to hide the
    // rims between neighbouring planks.
    into.addChild(outlines);
    into.addChild(planks);
    into.addChild(joints);
    into.addChild(shine);
    into.addChild(seams);
    // Cover and rim are filled together, so one test serves both.
    if (!cover->polygons().empty()) {
        into.addChild(coverRim);
        into.addChild(cover);
    }
}

// Takes the first record as the wall at the start, and draws nothing when there is none or it is
// not terrain.
void addStartBarn(pf::Container& into, const std::vector<LevelRecord>& records, const GroundLine& ground,
                  const LevelLook& look) {
    if (records.empty() || records.front().name != "terrain") return;
    const auto c = recordCorners(records.front());
    // The wall may be turned, so its extent is taken over all four corners.
    double wallLeft = c[0].x, wallRight = c[0].x, wallTop = c[0].y;
    for (const Point& p : c) {
        wallLeft = std::min(wallLeft, p.x);
        wallRight = std::max(wallRight, p.x);
        wallTop = std::min(wallTop, p.y);
    }
    // The barn's side ends flush with the wall's face and reaches a little under the
    // ground line, so it stands on the grass; its gable rises over the wall's top.
    const double base = ground.topAt(wallRight + 4) + 6, top = std::max(wallTop - 30, base - 420);
    // The barn reaches 120 px beyond the wall's width but is at least 150 wide: a 40 px wall gives
    // 160, a 20 px wall 150. Its height is held to 420 by the limit on top.
    const double width = std::max(150.0, (wallRight - wallLeft) + 120);
    // The offset of -width puts the picture's right edge at the bitmap's own x, so placing x at
    // the wall's face lines up that edge.
    auto barn = std::make_shared<pf::Bitmap>("level/barn_wall", width, base - top, -width, 0);
    barn->name = "startBarn";
    barn->x = wallRight + 1;
    barn->y = top;
    into.addChild(barn);
    if (look.dim > 0) {
        auto shade = std::make_shared<pf::Shape>();
        shade->name = "startBarnShade";
        pf::Color dim = look.dimColor;
        // A picture cannot have its colours mixed like the wood, so a translucent layer darkens
        // it. A dim of 0.5 gives an alpha of 102; the added 0.5 rounds to nearest.
        dim.a = std::uint8_t(255 * look.dim * 0.8 + 0.5);
        // The shade follows the barn's outline: a rectangle over the lower 85 percent and a
        // triangle for the gable above, so the sky beside the roof stays clear.
        shade->addRect(wallRight + 1 - width, top + (base - top) * 0.15, width, (base - top) * 0.85, dim);
        shade->addPolygon({{wallRight + 1 - width, top + (base - top) * 0.15},
                           {wallRight + 1 - width / 2, top},
                           {wallRight + 1, top + (base - top) * 0.15}},
                          dim);
        into.addChild(shade);
    }
    // The race starts with only the barn's corner in view at the screen's edge: a green
    // start pennant on a bracket off its corner post says it is the start, not a stray strip.
    auto pennant = namedShape("startPennant");
    // Hangs 50 px above the barn's base, but at least 40 below its top: on a barn 80 px high the
    // second rule wins.
    const double y = std::max(top + 40, base - 50), x = wallRight + 1;
    const pf::Color green = mix(pf::Color::rgb(0x4aa838), look.dimColor, look.dim * 0.6);
    const pf::Color stripe = mix(palette::white, look.dimColor, look.dim * 0.6);
    pennant->addRect(x - 2, y - 2, 14, 6, palette::outline);
    pennant->addRect(x - 1, y - 1, 12, 4, mix(palette::woodDark, look.dimColor, look.dim * 0.6));
    pennant->addPolygon({{x + 9, y}, {x + 52, y + 13}, {x + 9, y + 27}}, palette::outline);
    pennant->addPolygon({{x + 11, y + 3}, {x + 46, y + 13}, {x + 11, y + 24}}, green);
    pennant->addPolygon({{x + 11, y + 11}, {x + 38, y + 12}, {x + 38, y + 14.5}, {x + 11, y + 15.5}}, stripe);
    into.addChild(pennant);
}

void addFinishGate(pf::Container& into, const LevelRecord& finish, const GroundLine& ground) {
    const double cx = finish.x * pixelsPerMetre;
    // An upright band: its half-width across the track is the record's height.
    const double half = finish.height * pixelsPerMetre;
    const double postW = 9, square = 8;
    // The posts stand 2 px inside the band. With a half-width of 60 their left edges are at cx -
    // 58 and cx + 49, which leaves 98 px between them for the banner.
    const double xl = cx - half + 2, xr = cx + half - 2 - postW;
    const double groundL = ground.topAt(xl + postW / 2), groundR = ground.topAt(xr + postW / 2);
    // Both posts share one top, measured from the higher ground, so the banner is level and the
    // post on lower ground is longer.
    const double top = std::min(groundL, groundR) - 165;
    auto gate = namedShape("finishGate");

    for (auto [x, base] : {std::pair{xl, groundL}, std::pair{xr, groundR}}) {
        // Pennant on a thin mast above the post.
        gate->addRect(x + postW / 2 - 1.8, top - 40, 3.6, 42, palette::outline);
        gate->addPolygon(
            {{x + postW / 2 + 1, top - 40}, {x + postW / 2 + 28, top - 32}, {x + postW / 2 + 1, top - 23}},
            palette::outline);
        gate->addPolygon({{x + postW / 2 + 2.5, top - 37.5},
                          {x + postW / 2 + 23, top - 32},
                          {x + postW / 2 + 2.5, top - 26}},
                         palette::red);
        gate->addRect(x - 1.5, top - 1.5, postW + 3, base - top + 6, palette::outline);
        // Stripes run 4 px into the ground and the last is cut to fit: a post 165 px above ground
        // gets twelve full stripes and one of 1 px.
        for (double y = top; y < base + 4; y += 14) {
            const double h = std::min(14.0, base + 4 - y);
            gate->addRect(x, y, postW, h, int((y - top) / 14) % 2 ? palette::red : palette::white);
        }
    }
    // The chequered banner between the posts.
    const double bx = xl + postW, bw = xr - bx, by = top + 8;
    gate->addRect(bx - 1, by - 1.5, bw + 2, 2 * square + 3, palette::outline);
    // Rounded up, with the last column cut to what is left: 98 px gives 13 columns, the last 2 px
    // wide.
    const int columns = std::max(1, int(std::ceil(bw / square)));
    for (int col = 0; col < columns; ++col) {
        const double x = bx + col * square, w = std::min(square, bx + bw - x);
        for (int row = 0; row < 2; ++row)
            gate->addRect(x, by + row * square, w, square, (col + row) % 2 ? palette::black : palette::white);
    }
    into.addChild(gate);

    // The line on the track where the band begins, drawn over the planks.
    auto line = namedShape("finishLine");
    // The ground is read at the middle of the line's 12 px width, and all its squares share that
    // height.
    const double lx = cx - half, ly = ground.topAt(lx + 6);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 2; ++row)
            line->addRect(lx + col * 3, ly + row * 3, 3, 3,
                          (col + row) % 2 ? palette::black : palette::white);
    into.addChild(line);
}

}  // namespace tractor::levelart
