/*
 * Turns two pieces of SVG text into geometry: a transform list into a single matrix, and path data
 * into a polyline. Both parsers pull their input through a Numbers cursor, which skips spaces and
 * commas and moves on as it reads, so the order of reads is the order of the text. They treat bad
 * input differently: a transform list is refused whole, while a path keeps the points gathered
 * before the trouble.
 */
#include "code/courses/SvgPaths.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tractor::svg {

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

// Multiplies each transform onto the right of the product, so the last one listed acts on a point
// first: "translate(10,0) scale(2)" takes x = 3 to 6, then to 16. An empty list gives the
// identity.
std::optional<Affine> parseTransform(std::string_view text) {
    Affine m;
    Numbers in(text);
    while (!in.done()) {
        std::string name;
        while (!in.done() && std::isalpha(static_cast<unsigned char>(in.rest()[0]))) {
            name += in.rest()[0];
            in.advance(1);
        }
        in.skip();
        if (in.rest().empty() || in.rest()[0] != '(') return std::nullopt;
        in.advance(1);
        std::vector<double> v;
        while (auto n = in.number()) v.push_back(*n);
        in.skip();
        if (in.rest().empty() || in.rest()[0] != ')') return std::nullopt;
        in.advance(1);
        Affine t;
        if (name == "translate" && !v.empty()) {
            t.e = v[0];
            t.f = v.size() > 1 ? v[1] : 0;
        } else if (name == "scale" && !v.empty()) {
            t.a = v[0];
            t.d = v.size() > 1 ? v[1] : v[0];
        } else if (name == "rotate" && !v.empty()) {
            const double r = v[0] * kPi / 180;
            Affine rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            if (v.size() == 3) {
                // Turning about a centre moves it to the origin, turns, and moves it back:
                // rotate(90 10 0) takes (11, 0) to (1, 0), (0, 1) and then (10, 1).
                t = Affine{1, 0, 0, 1, v[1], v[2]} * rot * Affine{1, 0, 0, 1, -v[1], -v[2]};
            } else {
                t = rot;
            }
        } else if (name == "matrix" && v.size() == 6) {
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        } else {
            return std::nullopt;
        }
        m = m * t;
    }
    return m;
}

// Walks the commands with `at` as the current point. A result of fewer than two points is
// possible, so the caller must expect it. `pieceLength` must be above zero, since it divides.
std::vector<Point> samplePath(std::string_view d, double pieceLength, std::vector<std::string>& notes) {
    std::vector<Point> out;
    Numbers in(d);
    Point at, start, lastControl;
    char command = 0, previous = 0;
    bool arcNoted = false;
    auto cubic = [&](Point p0, Point p1, Point p2, Point p3) {
        // The control polygon is never shorter than its curve, so it gives a cheap upper estimate:
        // 95 units at a piece length of 10 make 10 pieces.
        const double rough = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
                             std::hypot(p3.x - p2.x, p3.y - p2.y);
        const int n = std::clamp(static_cast<int>(std::ceil(rough / pieceLength)), 1, 200);
        // Starts at 1 because p0 is already the last point in `out`.
        for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n, u = 1 - t;
            out.push_back(
                {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                 u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
        }
    };
    while (!in.done()) {
        // Without a new letter the last command repeats, as in "L 1 2 3 4".
        if (auto l = in.letter()) {
            command = *l;
        } else if (command == 0) {
            break;
        }
        const bool rel = std::islower(static_cast<unsigned char>(command));
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        auto pt = [&](Point base) -> std::optional<Point> {
            auto x = in.number();
            auto y = in.number();
            if (!x || !y) return std::nullopt;
            return rel ? Point{base.x + *x, base.y + *y} : Point{*x, *y};
        };
        if (c == 'Z') {
            at = start;
            if (!out.empty()) break;  // one line: the first drawn
            continue;
        }
        if (c == 'M') {
            // A second line starts: the ground is the first alone.
            if (out.size() > 1) break;
            auto p = pt(at);
            if (!p) break;
            at = start = *p;
            // Replaces a lone earlier point, so a move with nothing drawn after it leaves no
            // trace.
            out = {at};
            // Further pairs after a move are lines: "m 1 1 2 0" gives (1, 1) and (3, 1).
            command = rel ? 'l' : 'L';
        } else if (c == 'L' || c == 'T') {
            auto p = pt(at);
            if (!p) break;
            at = *p;
            out.push_back(at);
        } else if (c == 'H' || c == 'V') {
            auto v = in.number();
            if (!v) break;
            if (c == 'H') at.x = rel ? at.x + *v : *v;
            if (c == 'V') at.y = rel ? at.y + *v : *v;
            out.push_back(at);
        } else if (c == 'C') {
            // All three points are relative to the curve's start, so `at` must not change until
            // they are read.
            auto p1 = pt(at);
            auto p2 = pt(at);
            auto p3 = pt(at);
            if (!p1 || !p2 || !p3) break;
            cubic(at, *p1, *p2, *p3);
            lastControl = *p2;
            at = *p3;
        } else if (c == 'S') {
            const char pc = static_cast<char>(std::toupper(static_cast<unsigned char>(previous)));
            // Mirrors the last control point about `at` to keep the join smooth: (8, 3) about (10,
            // 0) gives (12, -3).
            const Point p1 =
                (pc == 'C' || pc == 'S') ? Point{2 * at.x - lastControl.x, 2 * at.y - lastControl.y} : at;
            auto p2 = pt(at);
            auto p3 = pt(at);
            if (!p2 || !p3) break;
            cubic(at, p1, *p2, *p3);
            lastControl = *p2;
            at = *p3;
        } else if (c == 'Q') {
            auto q = pt(at);
            auto p3 = pt(at);
            if (!q || !p3) break;
            // The same curve as a cubic: each control point lies two thirds of the way from its
            // end to q, so ends 0 and 6 with q at 3 give 2 and 4.
            cubic(at, {at.x + 2.0 / 3 * (q->x - at.x), at.y + 2.0 / 3 * (q->y - at.y)},
                  {p3->x + 2.0 / 3 * (q->x - p3->x), p3->y + 2.0 / 3 * (q->y - p3->y)}, *p3);
            at = *p3;
        } else if (c == 'A') {
            // Radii, rotation and flags are read only to reach the end point.
            for (int k = 0; k < 5; ++k)
                if (!in.number()) break;
            auto p = pt(at);
            if (!p) break;
            at = *p;
            out.push_back(at);
            if (!arcNoted)
                notes.push_back("an arc in the ground was taken as a straight line: draw it as a curve");
            arcNoted = true;
        } else {
            break;
        }
        previous = command;
    }
    return out;
}

}  // namespace tractor::svg
