#include "code/art/LevelArtGround.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "code/art/LevelArtPalette.h"
#include "platform/display/Shape.h"

namespace tractor::levelart {

namespace {

using pf::Color;
using pf::Point;

constexpr double pieceWidth = 192;
constexpr double grassDepth = 14;
constexpr double lipDepth = 16.5;
/// Snow lies thicker than grass grows: its white reaches this deep, its lip below.
constexpr double snowDepth = 26;
constexpr double deepDepth = 260;
/// The layers' lines are sampled this often, so they can bend smoothly across a step.
constexpr double sampleStep = 16;

/// The ground's colours for one look: the soil's cast laid over the look's earth, then the
/// whole shaded toward the sky's dusk or night colour (deeper soil a little more).
struct Palette {
    Color top, low, lip, earthTop, earthDeep, layer, stone, stoneDark, streak, root, cover, coverShade;
};

Color castOf(Soil soil) {
    switch (soil) {
        case Soil::clay:
            return Color::rgb(0xb4512c);
        case Soil::sandy:
            return Color::rgb(0xd2a060);
        case Soil::dark:
            return Color::rgb(0x3e2616);
        case Soil::loam:
            break;
    }
    return Color::rgb(0x8a5a2e);
}

double castShare(Soil soil) {
    switch (soil) {
        case Soil::clay:
            return 0.4;
        case Soil::sandy:
            return 0.35;
        case Soil::dark:
            return 0.45;
        case Soil::loam:
            break;
    }
    return 0;
}

Palette paletteOf(const LevelLook& look) {
    const Color cast = castOf(look.soil);
    const double share = castShare(look.soil);
    auto soil = [&](Color c, double deep) {
        return mix(mix(c, cast, share), look.dimColor, std::min(0.9, look.dim * (1.1 + 0.5 * deep)));
    };
    auto lit = [&](Color c) { return mix(c, look.dimColor, std::min(0.9, look.dim)); };
    Palette p;
    p.top = lit(look.grassTop);
    p.low = lit(look.grassLow);
    p.lip = lit(look.grassLip);
    p.earthTop = soil(look.earthTop, 0);
    p.earthDeep = soil(look.earthDeep, 1);
    p.layer = soil(look.earthLayer, 0.5);
    const Color stone = look.soil == Soil::sandy ? Color::rgb(0xe0cba4) : palette::stone;
    p.stone = soil(mix(stone, cast, share * 0.3), 0.3);
    p.stoneDark = mix(p.stone, palette::outline, 0.3);
    p.streak = soil(mix(look.earthTop, Color::rgb(0xe6b07a), 0.55), 0.3);
    p.root = soil(mix(look.earthDeep, Color::rgb(0x1e120a), 0.5), 0.5);
    switch (look.cover) {
        case GroundCover::stubble:
            p.cover = lit(Color::rgb(0xe8c860)), p.coverShade = lit(Color::rgb(0xa8862e));
            break;
        case GroundCover::frost:
            p.cover = lit(Color::rgb(0xf4fbff)),
            p.coverShade = lit(mix(look.grassLow, Color::rgb(0xffffff), 0.45));
            break;
        case GroundCover::snow:
            p.cover = lit(Color::rgb(0xffffff)), p.coverShade = lit(Color::rgb(0xc6d4e6));
            break;
        case GroundCover::grass:
            p.cover = p.low, p.coverShade = p.lip;
            break;
    }
    return p;
}

/// The ground's line `depth` under the top: the cover and its lip follow the top exactly;
/// deeper, the line is the top averaged over a stretch that widens with the depth, so a
/// step of the track turns into a slope there. Never closer to the lip than a share of the
/// way, so no layer pinches out under a step.
class Layers {
public:
    Layers(const GroundLine& ground, double lip) : ground_(ground), lip_(lip) {}

    double y(const Point& at, double depth) const {
        if (depth <= lip_) return at.y + depth;
        const double half = std::min(180.0, (depth - lip_) * 1.8);
        double sum = 0;
        constexpr int n = 9;
        for (int k = 0; k < n; ++k) sum += ground_.topAt(at.x - half + 2 * half * k / (n - 1));
        const double smooth = sum / n + depth;
        return std::max(smooth, at.y + lip_ + (depth - lip_) * 0.4);
    }

private:
    const GroundLine& ground_;
    double lip_;
};

// A band between two depths: a four-cornered column under each stretch between samples,
// shaded from its top to its bottom. Neighbours share their side exactly, so they meet
// without hairline gaps.
void addBand(pf::Shape& shape, const std::vector<Point>& samples, const Layers& layers, double d0, double d1,
             Color c0, Color c1) {
    for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
        const Point& a = samples[i];
        const Point& b = samples[i + 1];
        if (b.x <= a.x) continue;
        shape.addPolygon(
            {{a.x, layers.y(a, d0)}, {b.x, layers.y(b, d0)}, {b.x, layers.y(b, d1)}, {a.x, layers.y(a, d1)}},
            {c0, c0, c1, c1});
    }
}

void addStone(pf::Shape& shape, Point at, double size, const Palette& p, ArtRandom& rnd) {
    const double rx = size, ry = rx * rnd.between(0.55, 0.8), turn = rnd.between(0, pf::kPi);
    std::vector<Point> rim, body;
    for (int k = 0; k < 8; ++k) {
        const double a = turn + k * pf::kPi / 4, j = rnd.between(0.85, 1.1);
        const double cx = std::cos(a) * rx * j, cy = std::sin(a) * ry * j;
        rim.push_back({at.x + cx * (1 + 1.6 / rx), at.y + cy * (1 + 1.6 / ry)});
        body.push_back({at.x + cx, at.y + cy});
    }
    shape.addPolygon(rim, mix(palette::outline, p.earthDeep, 0.3));
    shape.addPolygon(body,
                     {p.stone, p.stone, p.stoneDark, p.stoneDark, p.stoneDark, p.stone, p.stone, p.stone});
}

// A flat lens of paler clay lying along the layers.
void addStreak(pf::Shape& shape, Point at, double length, double slope, Color c) {
    const double h = 2.2;
    shape.addPolygon({{at.x - length / 2, at.y - slope * length / 2},
                      {at.x, at.y - h},
                      {at.x + length / 2, at.y + slope * length / 2},
                      {at.x, at.y + h}},
                     c);
}

// A root wandering down from the top: a few thin segments, each narrower than the last.
void addRoot(pf::Shape& shape, Point from, Color c, ArtRandom& rnd) {
    Point at = from;
    double w = 2.2;
    for (int k = 0; k < 4; ++k) {
        const Point to{at.x + rnd.between(-9, 9), at.y + rnd.between(9, 16)};
        shape.addPolygon(
            {{at.x - w / 2, at.y}, {at.x + w / 2, at.y}, {to.x + w * 0.35, to.y}, {to.x - w * 0.35, to.y}},
            c);
        at = to;
        w *= 0.7;
    }
}

void addTuft(pf::Shape& shape, double x, double top, double size, Color c) {
    shape.addPolygon({{x - 3.5 * size, top + 3}, {x - 1.5 * size, top + 3}, {x - 3.2 * size, top - 4 * size}},
                     c);
    shape.addPolygon({{x - 1.2 * size, top + 3}, {x + 1.2 * size, top + 3}, {x, top - 6 * size}}, c);
    shape.addPolygon(
        {{x + 1.5 * size, top + 3}, {x + 3.5 * size, top + 3}, {x + 3.4 * size, top - 4.5 * size}}, c);
}

// Cut straw standing in a row: a short stalk leaning a little, its cut end darker.
void addStalk(pf::Shape& shape, double x, double top, double height, double lean, const Palette& p) {
    const double w = 1.3;
    shape.addPolygon({{x - w, top + 2},
                      {x + w, top + 2},
                      {x + lean + w * 0.8, top - height},
                      {x + lean - w * 0.8, top - height}},
                     {p.cover, p.cover, p.cover, p.cover});
    shape.addPolygon({{x + lean - w * 0.8, top - height},
                      {x + lean + w * 0.8, top - height},
                      {x + lean + w * 0.8, top - height + 1.4},
                      {x + lean - w * 0.8, top - height + 1.4}},
                     p.coverShade);
}

// A frost crystal: a small four-pointed star.
void addCrystal(pf::Shape& shape, Point at, double size, Color c) {
    const double s = size, t = size * 0.28;
    shape.addPolygon({{at.x, at.y - s},
                      {at.x + t, at.y - t},
                      {at.x + s, at.y},
                      {at.x + t, at.y + t},
                      {at.x, at.y + s},
                      {at.x - t, at.y + t},
                      {at.x - s, at.y},
                      {at.x - t, at.y - t}},
                     c);
}

// A soft lump of snow on the ground's top.
void addDrift(pf::Shape& shape, double x, double top, double width, double height, const Palette& p) {
    std::vector<Point> lump;
    for (int k = 0; k <= 8; ++k) {
        const double a = pf::kPi * k / 8;
        lump.push_back({x - std::cos(a) * width / 2, top + 2 - std::sin(a) * height});
    }
    shape.addPolygon(lump, p.cover);
}

std::shared_ptr<pf::Shape> namedShape(const char* name) {
    auto s = std::make_shared<pf::Shape>();
    s->name = name;
    return s;
}

/// This piece's samples: the ground line's own points (a step's two a hair apart) and one
/// every sampleStep, with the neighbours' nearest so pieces overlap and meet.
std::vector<Point> pieceSamples(const std::vector<Point>& line, const GroundLine& ground, double x0,
                                double x1) {
    std::vector<Point> out;
    auto first =
        std::lower_bound(line.begin(), line.end(), x0, [](const Point& p, double v) { return p.x < v; });
    if (first != line.begin()) --first;
    auto last =
        std::lower_bound(line.begin(), line.end(), x1, [](const Point& p, double v) { return p.x < v; });
    if (last != line.end()) ++last;
    out.assign(first, last);
    if (out.size() < 2) return out;
    const double from = out.front().x, to = out.back().x;
    for (double x = std::ceil(from / sampleStep) * sampleStep; x < to; x += sampleStep)
        out.push_back({x, ground.topAt(x)});
    std::stable_sort(out.begin(), out.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    return out;
}

void addSoilDetail(pf::Shape& detail, const Layers& layers, const GroundLine& ground, double x0, double x1,
                   const LevelLook& look, const Palette& p, ArtRandom& rnd) {
    auto at = [&](double x, double depth) { return Point{x, layers.y({x, ground.topAt(x)}, depth)}; };
    int stones = 5, small = 0;
    switch (look.soil) {
        case Soil::loam:
            break;
        case Soil::sandy:
            stones = 2, small = 14;
            break;
        case Soil::clay: {
            stones = 1;
            for (int k = 0; k < 4; ++k) {
                const double x = rnd.between(x0, x1), depth = rnd.between(30, 220);
                const double slope = (at(x + 10, depth).y - at(x - 10, depth).y) / 20;
                addStreak(detail, at(x, depth), rnd.between(22, 42), slope, p.streak);
            }
            break;
        }
        case Soil::dark: {
            stones = 2;
            for (int k = 0; k < 2; ++k)
                addRoot(
                    detail,
                    at(rnd.between(x0, x1), (look.cover == GroundCover::snow ? snowDepth : grassDepth) + 4),
                    p.root, rnd);
            break;
        }
    }
    for (int k = 0; k < stones; ++k) {
        const double x = rnd.between(x0, x1);
        addStone(detail, at(x, rnd.between(28, 230)), rnd.between(4, 9), p, rnd);
    }
    for (int k = 0; k < small; ++k) {
        const double x = rnd.between(x0, x1);
        addStone(detail, at(x, rnd.between(24, 240)), rnd.between(1.6, 3), p, rnd);
    }
}

void addCoverDetail(pf::Shape& detail, const GroundLine& ground, double x0, double x1, const LevelLook& look,
                    const Palette& p, ArtRandom& rnd) {
    auto flat = [&](double x) { return std::fabs(ground.topAt(x + 3) - ground.topAt(x - 3)) / 6 < 0.6; };
    switch (look.cover) {
        case GroundCover::grass:
            for (double x = x0 + rnd.between(2, 10); x < x1; x += rnd.between(10, 22))
                if (flat(x)) addTuft(detail, x, ground.topAt(x), rnd.between(0.8, 1.25), p.low);
            break;
        case GroundCover::stubble:
            for (double x = x0 + rnd.between(1, 4); x < x1; x += rnd.between(4, 7))
                if (flat(x)) addStalk(detail, x, ground.topAt(x), rnd.between(4, 8), rnd.between(-1.5, 1), p);
            break;
        case GroundCover::frost:
            for (double x = x0 + rnd.between(2, 10); x < x1; x += rnd.between(12, 24))
                if (flat(x)) addTuft(detail, x, ground.topAt(x), rnd.between(0.7, 1.1), p.coverShade);
            for (double x = x0 + rnd.between(2, 8); x < x1; x += rnd.between(9, 18))
                addCrystal(detail, {x, ground.topAt(x) + rnd.between(3, 12)}, rnd.between(1.4, 2.4), p.cover);
            break;
        case GroundCover::snow:
            for (double x = x0 + rnd.between(10, 40); x < x1; x += rnd.between(40, 90))
                if (flat(x - 8) && flat(x + 8))
                    addDrift(detail, x, ground.topAt(x), rnd.between(22, 40), rnd.between(6, 10), p);
            break;
    }
}

}  // namespace

void addGround(pf::Container& into, const GroundLine& ground, double left, double right, double bottom,
               std::uint32_t seed, const LevelLook& look) {
    ArtRandom rnd(seed * 7919u + 17u);
    const Palette p = paletteOf(look);
    const bool snow = look.cover == GroundCover::snow;
    const double coverDepth = snow ? snowDepth : grassDepth, lip = coverDepth + (lipDepth - grassDepth);
    const Layers layers(ground, lip);
    std::vector<Point> line{{left, ground.topAt(left)}};
    for (const Point& pt : ground.points())
        if (pt.x > left && pt.x < right) line.push_back(pt);
    line.push_back({right, ground.topAt(right)});
    // The cover under snow is white to its lip; frost greys the grass; stubble is straw.
    const Color top = snow ? p.cover : p.top;
    const Color low = snow ? p.coverShade : p.low;
    auto earthAt = [&](double depth) {
        return mix(p.earthTop, p.earthDeep, std::clamp((depth - lip) / (deepDepth - lip), 0.0, 1.0));
    };
    const Color band1 = p.layer, band2 = mix(p.layer, p.earthDeep, 0.6);

    // Stones and tufts go over every piece of earth, so no neighbour covers them.
    std::vector<std::shared_ptr<pf::Shape>> details;
    for (double x0 = left; x0 < right; x0 += pieceWidth) {
        const double x1 = std::min(right, x0 + pieceWidth);
        const std::vector<Point> piece = pieceSamples(line, ground, x0, x1);
        if (piece.size() < 2) continue;
        auto shape = namedShape("ground");
        addBand(*shape, piece, layers, 0, coverDepth, top, low);
        addBand(*shape, piece, layers, coverDepth, lip, p.lip, p.lip);
        addBand(*shape, piece, layers, lip, 62, earthAt(lip), earthAt(62));
        addBand(*shape, piece, layers, 62, 68, band1, band1);
        addBand(*shape, piece, layers, 68, 150, earthAt(68), earthAt(150));
        addBand(*shape, piece, layers, 150, 158, band2, band2);
        addBand(*shape, piece, layers, 158, deepDepth, earthAt(158), earthAt(deepDepth));
        // Below the last layer the earth is one colour down to the art's bottom: a column
        // under each stretch, which is drawn a strip at a time far cheaper than one outline
        // whose triangles fan out from its bottom corners across all of it.
        for (std::size_t i = 0; i + 1 < piece.size(); ++i) {
            const Point& a = piece[i];
            const Point& b = piece[i + 1];
            if (b.x <= a.x) continue;
            shape->addPolygon({{a.x, std::min(layers.y(a, deepDepth), bottom - 1)},
                               {b.x, std::min(layers.y(b, deepDepth), bottom - 1)},
                               {b.x, bottom},
                               {a.x, bottom}},
                              p.earthDeep);
        }
        into.addChild(shape);
        auto detail = namedShape("groundDetail");
        addSoilDetail(*detail, layers, ground, x0, x1, look, p, rnd);
        addCoverDetail(*detail, ground, x0, x1, look, p, rnd);
        details.push_back(detail);
    }
    for (auto& d : details) into.addChild(d);
}

}  // namespace tractor::levelart
