/*
 * Turns a chain of straight pieces, each with a heading and a length, into placed plank records.
 * layOut walks the joints from left to right and works out the mitres; planks then cuts each laid
 * piece into its split parts and rounds them. The geometry given to planks must come from layOut
 * on the same pieces, since both lists are read by the same index.
 */
#include "tools/levelgen/CourseBuilder.h"

#include <algorithm>
#include <cmath>

#include "tools/levelgen/RecordForms.h"

namespace levelgen {

namespace {
constexpr double halfPi = 1.57079632679489661923;
}

double roundTo(double value, int digits) {
    double scale = std::pow(10.0, digits);
    double r = std::round(value * scale) / scale;
    // Keep the stored text free of "-0".
    return r == 0 ? 0.0 : r;
}

double mitreExtension(double turn) { return plankHalfThickness * std::tan(std::fabs(turn) / 2); }

// Takes the smallest tail whose planks come out shorter than longest. With total 10, unit 2,
// longest 4.95 and split 4, one tail plank takes 10 - 3 * 2 = 4; with split 3 it would have to
// take 6, so two planks share 8 instead.
int chainTail(const Piece& p, double total) {
    for (int tail = 1; tail < p.split; ++tail) {
        if ((total - (p.split - tail) * p.unit) / tail < p.longest) return tail;
    }
    return p.split;
}

std::vector<PieceGeometry> layOut(const std::vector<Piece>& pieces, Point origin) {
    std::vector<PieceGeometry> out(pieces.size());
    Point at = origin;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        PieceGeometry& g = out[i];
        g.extLeft = i == 0 ? 0 : mitreExtension(p.heading - pieces[i - 1].heading);
        g.extRight = i + 1 == pieces.size() ? 0 : mitreExtension(pieces[i + 1].heading - p.heading);
        if (p.fixedLength) {
            g.plankLength = p.length;
            // A fixed plank gives up its extensions from the centre line: 2 m with a right-angle
            // turn at one end leaves 1.9 m, as 0.1 * tan(45 degrees) is 0.1.
            g.segment = p.length - g.extLeft - g.extRight;
        } else {
            g.segment = p.length;
            g.plankLength = p.length + g.extLeft + g.extRight;
        }
        double c = std::cos(p.heading), s = std::sin(p.heading);
        g.start = at;
        g.end = {at.x + g.segment * c, at.y + g.segment * s};
        at = g.end;
        // Corners of the whole piece: both ends, both faces.
        Point a{g.start.x - g.extLeft * c, g.start.y - g.extLeft * s};
        Point b{g.end.x + g.extRight * c, g.end.y + g.extRight * s};
        double nx = -s * plankHalfThickness, ny = c * plankHalfThickness;
        double xs[4] = {a.x + nx, a.x - nx, b.x + nx, b.x - nx};
        double ys[4] = {a.y + ny, a.y - ny, b.y + ny, b.y - ny};
        g.minCornerX = *std::min_element(xs, xs + 4);
        g.maxCornerX = *std::max_element(xs, xs + 4);
        g.minCornerY = *std::min_element(ys, ys + 4);
        g.maxCornerY = *std::max_element(ys, ys + 4);
    }
    return out;
}

tractor::LevelRecord terrainRecord(double x, double y, double width, double rotation) {
    return tractor::levelforms::plank(x, y, width, rotation);
}

std::vector<tractor::LevelRecord> planks(const std::vector<Piece>& pieces,
                                         const std::vector<PieceGeometry>& geometry) {
    std::vector<tractor::LevelRecord> out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        const PieceGeometry& g = geometry[i];
        double c = std::cos(p.heading), s = std::sin(p.heading);
        double total = g.plankLength;
        // Without a unit there is no chain, and the split planks share the length equally.
        int units = p.unit > 0 ? p.split - chainTail(p, total) : 0;
        double tailPart = (total - units * p.unit) / (p.split - units);
        for (int k = 0; k < p.split; ++k) {
            // Measured along the piece from its left joint.
            double from = -g.extLeft + (k < units ? k * p.unit : units * p.unit + (k - units) * tailPart);
            double to = from + (k < units ? p.unit : tailPart);
            if (k + 1 == p.split) to = g.segment + g.extRight;
            double mid = (from + to) / 2;
            // Records hold half the length, and a rotation a quarter turn behind the heading, so a
            // level plank is stored as -1.5708.
            out.push_back(terrainRecord(roundTo(g.start.x + mid * c, 4), roundTo(g.start.y + mid * s, 4),
                                        roundTo((to - from) / 2, 4), roundTo(p.heading - halfPi, 5)));
        }
    }
    return out;
}

}  // namespace levelgen
