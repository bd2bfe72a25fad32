#include "tools/levelgen/HarvestCourse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tools/levelgen/CourseGenerator.h"
#include "tools/levelgen/RecordForms.h"

namespace levelgen {

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr double halfPi = pi / 2;
/// Length of the planks that make up bends and bumps.
constexpr double bendPlank = 0.5;
/// Longest plank of a flat or a slope; longer ones are laid as several.
constexpr double longestPlank = 8;
/// The start area: flat past the second opponent, 5 m ahead of the player at x 5.
constexpr double startLength = 16;
constexpr double spawnX = 5;
/// The finish: a flat this long before the gate and this long after it.
constexpr double beforeGate = 14;
constexpr double afterGate = 22;
/// The wall: a near-upright plank of this half-height standing on the start plank.
constexpr double wallHalfHeight = 5.2;
constexpr double wallRotation = 0.02;

double rad(double degrees) { return degrees * pi / 180; }

/// Things set along the course once its planks are laid.
struct Prop {
    char kind;
    double x;
    double value;
};

class HarvestDraft {
public:
    explicit HarvestDraft(const HarvestPlan& plan) : plan_(plan) {}

    GeneratedLevel build();

private:
    void add(double heading, double length) {
        Piece p;
        p.heading = heading;
        p.length = length;
        p.fixedLength = false;
        p.split = std::max(1, static_cast<int>(std::ceil(length / longestPlank)));
        pieces_.push_back(p);
    }
    double heading() const { return pieces_.empty() ? 0 : pieces_.back().heading; }
    Point end() const {
        Point at = origin_;
        for (const Piece& p : pieces_) {
            at.x += p.length * std::cos(p.heading);
            at.y += p.length * std::sin(p.heading);
        }
        return at;
    }
    /// Turns the course from its heading to `to` in short planks.
    void bendTo(double to) {
        const double from = heading();
        const double turn = to - from;
        if (std::fabs(turn) < 1e-9) return;
        const int joints = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) * plan_.bend / bendPlank)));
        for (int k = 1; k <= joints; ++k) add(from + turn * k / joints, bendPlank);
    }
    /// Moves the course by dy (down positive) on a slope of `degrees`, bends included.
    void slope(double dy, double degrees);
    void bump(double degrees, double length);
    void trench(double width, double depth, bool spiked);
    void token(const std::string& text);
    double surfaceAt(double x, double* headingOut = nullptr) const;
    void problem(const std::string& what) { problems_.push_back(what); }

    const HarvestPlan& plan_;
    Point origin_;
    std::vector<Piece> pieces_;
    std::vector<Prop> props_;
    std::vector<tractor::LevelRecord> spikes_;
    std::vector<std::string> problems_;
};

void HarvestDraft::slope(double dy, double degrees) {
    if (std::fabs(dy) < 1e-9) return;
    const double h = dy > 0 ? rad(degrees) : -rad(degrees);
    const std::size_t mark = pieces_.size();
    const double y0 = end().y;
    bendTo(h);
    const std::size_t straight = pieces_.size();
    add(h, 0);
    bendTo(0);
    // The bends are fixed; the straight between them takes what is left of dy.
    const double rest = (y0 + dy - end().y) / std::sin(h);
    if (rest < 0.3) {
        pieces_.resize(mark);
        if (degrees > 4) return slope(dy, degrees - 2);
        problem("a slope of " + std::to_string(dy) + " m has no room for its bends");
        return;
    }
    pieces_[straight].length = rest;
    pieces_[straight].split = std::max(1, static_cast<int>(std::ceil(rest / longestPlank)));
}

void HarvestDraft::bump(double degrees, double length) {
    // A sine-shaped hump: it climbs, turns over and comes back to the same height.
    constexpr int count = 6;
    for (int k = 0; k < count; ++k) add(-rad(degrees) * std::sin(2 * pi * (k + 0.5) / count), length);
    add(0, 0.3);
}

void HarvestDraft::trench(double width, double depth, bool spiked) {
    // Steep sides, so a rolling wheel drops in rather than rolling down into it.
    add(rad(80), depth / std::sin(rad(80)));
    const Point floorStart = end();
    add(0, width);
    add(-rad(80), depth / std::sin(rad(80)));
    add(0, 0.3);
    if (spiked) {
        // Along the floor, its points up to 0.24 m above it, clear of the walls.
        spikes_.push_back(tractor::levelforms::spikes(roundTo(floorStart.x + width / 2, 4),
                                                      roundTo(floorStart.y - plankHalfThickness - 0.12, 4),
                                                      roundTo(width / 2 - 0.05, 4), roundTo(-halfPi, 5)));
    }
}

void HarvestDraft::token(const std::string& text) {
    std::vector<double> v;
    std::string kind = text.substr(0, text.find(':'));
    for (std::size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1))
        v.push_back(std::atof(text.c_str() + at + 1));
    auto arg = [&](std::size_t i, double fallback) { return i < v.size() ? v[i] : fallback; };
    const double x = end().x;
    if (kind == "F") {
        add(0, arg(0, 4));
    } else if (kind == "U") {
        slope(-arg(0, 1), arg(1, 20));
    } else if (kind == "D") {
        slope(arg(0, 1), arg(1, 20));
    } else if (kind == "b") {
        bump(arg(0, 14), bendPlank);
    } else if (kind == "R") {
        for (int k = 0; k < static_cast<int>(arg(0, 3)); ++k) {
            bump(arg(1, 16), 0.3);
            add(0, 0.6);
        }
    } else if (kind == "T" || kind == "G") {
        trench(arg(0, 0.9), arg(1, 0.6), kind == "T");
    } else if (kind.size() == 2 && kind[0] == '+') {
        props_.push_back({kind[1], x + arg(0, 0), arg(1, 0)});
    } else {
        problem("unknown token '" + text + "'");
    }
}

double HarvestDraft::surfaceAt(double x, double* headingOut) const {
    const std::vector<PieceGeometry> g = layOut(pieces_, origin_);
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (g[i].end.x < x || g[i].end.x - g[i].start.x < 1e-9) continue;
        const double h = pieces_[i].heading;
        if (headingOut) *headingOut = h;
        return g[i].start.y + (x - g[i].start.x) * std::tan(h) - plankHalfThickness / std::cos(h);
    }
    return g.empty() ? origin_.y : g.back().end.y - plankHalfThickness;
}

GeneratedLevel HarvestDraft::build() {
    GeneratedLevel out;
    origin_ = {0, plan_.startY};
    add(0, startLength);
    std::istringstream plan(plan_.plan);
    for (std::string t; plan >> t;) token(t);
    add(0, 3);
    slope(plan_.finishY - end().y, 18);
    add(0, beforeGate + afterGate);
    const double gateX = end().x - afterGate;

    using namespace tractor::levelforms;
    const double wallY = plan_.startY - plankHalfThickness + 0.04 - wallHalfHeight * std::cos(wallRotation);
    out.records.push_back(wall(0.3, roundTo(wallY, 4), wallHalfHeight, wallRotation));
    std::vector<tractor::LevelRecord> laid = planks(pieces_, layOut(pieces_, origin_));
    out.records.insert(out.records.end(), laid.begin(), laid.end());
    out.records.insert(out.records.end(), spikes_.begin(), spikes_.end());
    for (const Prop& p : props_) {
        double h = 0;
        const double ground = surfaceAt(p.x, &h);
        const double x = roundTo(p.x, 3);
        const double hung = p.value > 0 ? p.value : pickupHeight;
        switch (p.kind) {
            case 'B':
                out.records.push_back(pickup("Boost", x, roundTo(ground - hung, 3), 0.5));
                break;
            case 'K':
                out.records.push_back(pickup("Key", x, roundTo(ground - hung, 3), 0.5));
                break;
            case 'S':
                out.records.push_back(pickup("Slow", x, roundTo(ground - hung, 3), 0.5));
                break;
            // The mine's picture stands on the ground; its box reaches down to the tyres.
            case 'M':
                out.records.push_back(pickup("Mina", x, roundTo(ground - 0.4, 3), 0.35));
                break;
            case 'C': {
                const int stack = std::max(1, static_cast<int>(p.value));
                for (int k = 0; k < stack; ++k)
                    out.records.push_back(crate(x, roundTo(ground - 0.52 - k * 1.02, 3)));
                break;
            }
            case 'L':
                out.records.push_back(loose(x, roundTo(ground - plankHalfThickness - 0.01, 3),
                                            roundTo(std::max(0.5, p.value) / 2, 3), roundTo(h - halfPi, 5)));
                break;
            default:
                problem(std::string("unknown thing '+") + p.kind + "'");
                break;
        }
        if (std::fabs(h) > rad(3) && (p.kind == 'C' || p.kind == 'L'))
            problem("a crate or board set on a slope");
    }
    out.records.push_back(finish(roundTo(gateX, 3), roundTo(plan_.finishY - 3, 3), 7.5, 2.4));
    const double spawnY = surfaceAt(spawnX) - 1.5;
    out.start = {roundTo(spawnX * 30, 1), roundTo(spawnY * 30, 1)};
    out.problems = problems_;
    char note[120];
    std::snprintf(note, sizeof note, "%zu records, gate at x %.1f", out.records.size(), gateX);
    out.notes.push_back(note);
    return out;
}

}  // namespace

GeneratedLevel generateHarvestLevel(const HarvestPlan& plan) { return HarvestDraft(plan).build(); }

GeneratedLevel generateHarvestLevel(int n) {
    if (n < 11 || n > 20) {
        GeneratedLevel out;
        out.problems.push_back("no such Harvest level");
        return out;
    }
    return generateHarvestLevel(harvestTable()[n - 11]);
}

}  // namespace levelgen
