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

constexpr double pieceWidth = 192;
constexpr double grassDepth = 14;
constexpr double lipDepth = 16.5;
constexpr double deepDepth = 260;

Point plus(Point a, Point b, double k = 1) { return {a.x + b.x * k, a.y + b.y * k}; }

Point unit(Point from, Point to) {
    const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    return len > 1e-9 ? Point{dx / len, dy / len} : Point{0, 0};
}

pf::Color earthAt(const LevelLook& look, double depth) {
    const double t = std::clamp((depth - lipDepth) / (deepDepth - lipDepth), 0.0, 1.0);
    return mix(look.earthTop, look.earthDeep, t);
}

// A band between two depths under the ground line: a four-cornered column under each
// stretch of the line, shaded from its top to its bottom. Neighbours share their side
// exactly, so they meet without hairline gaps; and a strip of the course is drawn without
// walking triangles that reach across the whole band.
void addBand(pf::Shape& shape, const std::vector<Point>& line, double d0, double d1, pf::Color c0, pf::Color c1) {
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point& a = line[i];
        const Point& b = line[i + 1];
        if (b.x <= a.x) continue;
        shape.addPolygon({{a.x, a.y + d0}, {b.x, b.y + d0}, {b.x, b.y + d1}, {a.x, a.y + d1}}, {c0, c0, c1, c1});
    }
}

void addStone(pf::Shape& shape, Point at, ArtRandom& rnd) {
    const double rx = rnd.between(4, 9), ry = rx * rnd.between(0.55, 0.8), turn = rnd.between(0, pf::kPi);
    std::vector<Point> rim, body;
    for (int k = 0; k < 8; ++k) {
        const double a = turn + k * pf::kPi / 4, j = rnd.between(0.85, 1.1);
        const double cx = std::cos(a) * rx * j, cy = std::sin(a) * ry * j;
        rim.push_back({at.x + cx * (1 + 1.6 / rx), at.y + cy * (1 + 1.6 / ry)});
        body.push_back({at.x + cx, at.y + cy});
    }
    shape.addPolygon(rim, palette::outline);
    shape.addPolygon(body, {palette::stone, palette::stone, mix(palette::stone, palette::outline, 0.25),
                            mix(palette::stone, palette::outline, 0.3), mix(palette::stone, palette::outline, 0.25),
                            palette::stone, palette::stone, palette::stone});
}

void addTuft(pf::Shape& shape, double x, double top, double size, pf::Color c) {
    shape.addPolygon({{x - 3.5 * size, top + 3}, {x - 1.5 * size, top + 3}, {x - 3.2 * size, top - 4 * size}}, c);
    shape.addPolygon({{x - 1.2 * size, top + 3}, {x + 1.2 * size, top + 3}, {x, top - 6 * size}}, c);
    shape.addPolygon({{x + 1.5 * size, top + 3}, {x + 3.5 * size, top + 3}, {x + 3.4 * size, top - 4.5 * size}}, c);
}

std::shared_ptr<pf::Shape> namedShape(const char* name) {
    auto s = std::make_shared<pf::Shape>();
    s->name = name;
    return s;
}

}  // namespace

void addGround(pf::Container& into, const GroundLine& ground, double left, double right, double bottom,
               std::uint32_t seed, const LevelLook& look) {
    ArtRandom rnd(seed * 7919u + 17u);
    std::vector<Point> line{{left, ground.topAt(left)}};
    for (const Point& p : ground.points())
        if (p.x > left && p.x < right) line.push_back(p);
    line.push_back({right, ground.topAt(right)});

    // Stones and tufts go over every piece of earth, so no neighbour covers them.
    std::vector<std::shared_ptr<pf::Shape>> details;
    std::size_t from = 0;
    for (double x0 = left; x0 < right; x0 += pieceWidth) {
        const double x1 = std::min(right, x0 + pieceWidth);
        // This piece's samples, with the neighbours' nearest ones so pieces meet.
        std::vector<Point> piece;
        while (from + 1 < line.size() && line[from + 1].x <= x0) ++from;
        // One sample more on each side, so neighbouring pieces overlap.
        int past = 0;
        for (std::size_t i = from > 0 ? from - 1 : 0; i < line.size() && past < 2; ++i) {
            piece.push_back(line[i]);
            if (line[i].x >= x1) ++past;
        }
        if (piece.size() < 2) continue;
        auto shape = namedShape("ground");
        addBand(*shape, piece, 0, grassDepth, look.grassTop, look.grassLow);
        addBand(*shape, piece, grassDepth, lipDepth, look.grassLip, look.grassLip);
        addBand(*shape, piece, lipDepth, 62, earthAt(look, lipDepth), earthAt(look, 62));
        addBand(*shape, piece, 62, 68, look.earthLayer, look.earthLayer);
        addBand(*shape, piece, 68, 150, earthAt(look, 68), earthAt(look, 150));
        addBand(*shape, piece, 150, 158, mix(look.earthLayer, look.earthDeep, 0.6), mix(look.earthLayer, look.earthDeep, 0.6));
        addBand(*shape, piece, 158, deepDepth, earthAt(look, 158), earthAt(look, deepDepth));
        // Below the last layer the earth is one colour down to the art's bottom: a column
        // under each stretch of the line, which is drawn a strip at a time far cheaper than
        // one outline whose triangles fan out from its bottom corners across all of it.
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
            const Point& a = piece[i];
            const Point& b = piece[i + 1];
            if (b.x <= a.x) continue;
            shape->addPolygon({{a.x, std::min(a.y + deepDepth, bottom - 1)}, {b.x, std::min(b.y + deepDepth, bottom - 1)},
                               {b.x, bottom}, {a.x, bottom}},
                              look.earthDeep);
        }
        into.addChild(shape);
        auto detail = namedShape("groundDetail");
        for (int k = 0; k < 5; ++k) {
            const double x = rnd.between(x0, x1), depth = rnd.between(28, 230);
            addStone(*detail, {x, ground.topAt(x) + depth}, rnd);
        }
        for (double x = x0 + rnd.between(2, 10); x < x1; x += rnd.between(10, 22)) {
            const double slope = std::fabs(ground.topAt(x + 3) - ground.topAt(x - 3)) / 6;
            if (slope < 0.6) addTuft(*detail, x, ground.topAt(x), rnd.between(0.8, 1.25), look.grassLow);
        }
        details.push_back(detail);
    }
    for (auto& d : details) into.addChild(d);
}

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
                const Point run = unit(tl, tr), rise = unit(bl, tl);
                const double d = look.plankCoverDepth;
                cover->addPolygon({plus(tl, run, -0.8), plus(tr, run, 0.8), plus(plus(tr, run, 0.3), rise, d),
                                   plus(plus(tl, run, -0.3), rise, d)},
                                  look.plankCover);
                coverRim->addPolygon({plus(tl, run, -1.4), plus(tr, run, 1.4), plus(plus(tr, run, 0.7), rise, d + 1.1),
                                      plus(plus(tl, run, -0.7), rise, d + 1.1)},
                                     palette::outline);
            }
        }
        planks->addPolygon({c[0], c[1], c[2], c[3]}, flipped ? std::vector<pf::Color>{dark, dark, light, light}
                                                             : std::vector<pf::Color>{light, light, dark, dark});
        const Point along = unit(c[0], c[1]), across = unit(c[0], c[3]);
        constexpr double rim = 1.3;
        outlines->addPolygon({plus(plus(c[0], along, -rim), across, -rim), plus(plus(c[1], along, rim), across, -rim),
                              plus(plus(c[2], along, rim), across, rim), plus(plus(c[3], along, -rim), across, rim)},
                             palette::outline);
        const Point t0 = flipped ? c[3] : c[0], t1 = flipped ? c[2] : c[1];
        const Point in = flipped ? Point{-across.x, -across.y} : across;
        const double thick = std::hypot(c[3].x - c[0].x, c[3].y - c[0].y);
        const double band = std::min(1.6, thick * 0.3);
        shine->addPolygon({t0, t1, plus(t1, in, band), plus(t0, in, band)}, shineColor);
        const double length = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
        if (length > 24) {
            for (double at : {1.2, length - 2.4}) {
                const Point a = plus(c[0], along, at), b = plus(c[3], along, at);
                seams->addPolygon({a, plus(a, along, 1.2), plus(b, along, 1.2), b}, palette::woodSeam);
            }
        }
    }
    // Where one plank ends close to where the next begins, the wedge between their ends
    // is filled with wood: no notch of outline shows above the joint, no gap below it.
    std::sort(track.begin(), track.end(), [](const Edges& a, const Edges& b) { return a.topLeft.x < b.topLeft.x; });
    for (std::size_t i = 0; i + 1 < track.size(); ++i) {
        const Edges& a = track[i];
        for (std::size_t j = i + 1; j < track.size() && track[j].topLeft.x < a.topRight.x + 8; ++j) {
            const Edges& b = track[j];
            if (std::hypot(b.topLeft.x - a.topRight.x, b.topLeft.y - a.topRight.y) > 6) continue;
            joints->addPolygon({a.topRight, b.topLeft, b.bottomLeft, a.bottomRight}, {light, light, dark, dark});
            const double band = 1.6;
            joints->addPolygon({a.topRight, b.topLeft, {b.topLeft.x, b.topLeft.y + band}, {a.topRight.x, a.topRight.y + band}},
                               shineColor);
        }
    }
    into.addChild(outlines);
    into.addChild(planks);
    into.addChild(joints);
    into.addChild(shine);
    into.addChild(seams);
    if (!cover->polygons().empty()) {
        into.addChild(coverRim);
        into.addChild(cover);
    }
}

void addStartBarn(pf::Container& into, const std::vector<LevelRecord>& records, const GroundLine& ground,
                  const LevelLook& look) {
    if (records.empty() || records.front().name != "terrain") return;
    const auto c = recordCorners(records.front());
    double wallLeft = c[0].x, wallRight = c[0].x, wallTop = c[0].y;
    for (const Point& p : c) {
        wallLeft = std::min(wallLeft, p.x);
        wallRight = std::max(wallRight, p.x);
        wallTop = std::min(wallTop, p.y);
    }
    // The barn's side ends flush with the wall's face and reaches a little under the
    // ground line, so it stands on the grass; its gable rises over the wall's top.
    const double base = ground.topAt(wallRight + 4) + 6, top = std::max(wallTop - 30, base - 420);
    const double width = std::max(150.0, (wallRight - wallLeft) + 120);
    auto barn = std::make_shared<pf::Bitmap>("level/barn_wall", width, base - top, -width, 0);
    barn->name = "startBarn";
    barn->x = wallRight + 1;
    barn->y = top;
    into.addChild(barn);
    if (look.dim > 0) {
        auto shade = std::make_shared<pf::Shape>();
        shade->name = "startBarnShade";
        pf::Color dim = look.dimColor;
        dim.a = std::uint8_t(255 * look.dim * 0.8 + 0.5);
        shade->addRect(wallRight + 1 - width, top + (base - top) * 0.15, width, (base - top) * 0.85, dim);
        shade->addPolygon({{wallRight + 1 - width, top + (base - top) * 0.15}, {wallRight + 1 - width / 2, top},
                           {wallRight + 1, top + (base - top) * 0.15}},
                          dim);
        into.addChild(shade);
    }
}

void addFinishGate(pf::Container& into, const LevelRecord& finish, const GroundLine& ground) {
    const double cx = finish.x * pixelsPerMetre;
    // An upright band: its half-width across the track is the record's height.
    const double half = finish.height * pixelsPerMetre;
    const double postW = 9, square = 8;
    const double xl = cx - half + 2, xr = cx + half - 2 - postW;
    const double groundL = ground.topAt(xl + postW / 2), groundR = ground.topAt(xr + postW / 2);
    const double top = std::min(groundL, groundR) - 165;
    auto gate = namedShape("finishGate");

    for (auto [x, base] : {std::pair{xl, groundL}, std::pair{xr, groundR}}) {
        // Pennant on a thin mast above the post.
        gate->addRect(x + postW / 2 - 1.8, top - 40, 3.6, 42, palette::outline);
        gate->addPolygon({{x + postW / 2 + 1, top - 40}, {x + postW / 2 + 28, top - 32}, {x + postW / 2 + 1, top - 23}},
                         palette::outline);
        gate->addPolygon({{x + postW / 2 + 2.5, top - 37.5}, {x + postW / 2 + 23, top - 32}, {x + postW / 2 + 2.5, top - 26}},
                         palette::red);
        gate->addRect(x - 1.5, top - 1.5, postW + 3, base - top + 6, palette::outline);
        for (double y = top; y < base + 4; y += 14) {
            const double h = std::min(14.0, base + 4 - y);
            gate->addRect(x, y, postW, h, int((y - top) / 14) % 2 ? palette::red : palette::white);
        }
    }
    // The chequered banner between the posts.
    const double bx = xl + postW, bw = xr - bx, by = top + 8;
    gate->addRect(bx - 1, by - 1.5, bw + 2, 2 * square + 3, palette::outline);
    const int columns = std::max(1, int(std::ceil(bw / square)));
    for (int col = 0; col < columns; ++col) {
        const double x = bx + col * square, w = std::min(square, bx + bw - x);
        for (int row = 0; row < 2; ++row)
            gate->addRect(x, by + row * square, w, square, (col + row) % 2 ? palette::black : palette::white);
    }
    into.addChild(gate);

    // The line on the track where the band begins, drawn over the planks.
    auto line = namedShape("finishLine");
    const double lx = cx - half, ly = ground.topAt(lx + 6);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 2; ++row)
            line->addRect(lx + col * 3, ly + row * 3, 3, 3, (col + row) % 2 ? palette::black : palette::white);
    into.addChild(line);
}

}  // namespace tractor::levelart
