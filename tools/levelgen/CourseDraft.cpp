/*
 * Lays a course from left to right as a growing list of pieces, driven by the letters of a plan.
 * Obstacles either append pieces of known length or add a free straight whose length solve finds
 * from the laid geometry; a ramp, summit or pit that does not fit is cut off the end of the list
 * and tried again at another slope. build lays the whole course first and then runs the passes
 * that stretch flats and cut planks. pieces_ and gapWeight_ run in parallel, so they must grow and
 * shrink together.
 */
#include "tools/levelgen/CourseDraft.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tools/levelgen/CourseDraftNotes.h"

namespace levelgen {

using namespace draft;

namespace {

/// Shortest straight the solver may leave between two bends.
constexpr double minStraight = 0.3;
/// Descent of a wave, degrees.
constexpr double waveSlope = 32;

/// Keeps a heading clear of the class edges so rounding of the stored
/// rotation can never move a plank from one class to the next.
double clearOfEdges(double heading) {
    double d = std::fabs(deg(heading));
    for (double edge : {30.0, 60.0, 80.0}) {
        // A heading of 29.9 degrees becomes 29.7 and one of exactly 30 becomes 30.3. The edges lie
        // far enough apart that a shifted heading cannot come near the next one.
        if (std::fabs(d - edge) < 0.3) d = d < edge ? edge - 0.3 : edge + 0.3;
    }
    return std::copysign(rad(d), heading);
}

}  // namespace

// Only references to the figures and knobs are kept, so params must outlive the draft. The seed
// fixes the random sequence, so drafts that differ just in waveDepth get the same gap weights and
// bump angles.
CourseDraft::CourseDraft(const LevelParams& params, bool keepFirstPlank, double waveDepth)
    : fig_(params.figures),
      knob_(params.knobs),
      keepFirstPlank_(keepFirstPlank),
      waveDepth_(waveDepth),
      rng_(params.knobs.seed) {}

double CourseDraft::random() {
    // splitmix64: the same sequence on every platform and standard library.
    rng_ += 0x9e3779b97f4a7c15ULL;
    std::uint64_t z = rng_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 53 bits fill a double's mantissa exactly, giving a value from 0 up to but not
    // including 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// The last piece has no right-hand mitre yet, so this point can shift a little once a piece with
// another heading follows. Ramps are therefore measured again with all their pieces in place.
Point CourseDraft::end() const {
    if (pieces_.empty()) return origin_;
    return geometry().back().end;
}

void CourseDraft::add(double heading, double length, bool fixedLength, Role role) {
    Piece p;
    // The stored heading may differ slightly from the one passed in; code that needs the exact
    // slope has to read it back from the piece, as solve does.
    p.heading = clearOfEdges(heading);
    p.length = length;
    p.fixedLength = fixedLength;
    p.role = role;
    pieces_.push_back(p);
    gapWeight_.push_back(0);
}

// The 1 m length is a mere starting value for solve. The returned index stays valid while pieces
// are appended, because nothing is inserted before it.
std::size_t CourseDraft::addFree(double heading) {
    add(heading, 1.0, false, Role::Slope);
    return pieces_.size() - 1;
}

void CourseDraft::gap(double minLength) {
    add(0, minLength, false, Role::Gap);
    // Weights run from 0.6 to 1.4 and decide how much of the spare length this flat gets in
    // spreadGaps, so the flats come out uneven.
    gapWeight_.back() = 0.6 + 0.8 * random();
}

void CourseDraft::arc(double from, double to, double radius) {
    double turn = to - from;
    if (std::fabs(turn) < 1e-9) return;
    // Bends are chains of median-length planks, each turning the course a little.
    double perJoint = fig_.median / radius;
    // With a median of 2 and a radius of 10 each joint turns 0.2 rad, so a turn of 0.5 needs 3
    // joints and thus 2 planks, at one and two thirds of the turn. The headings from and to belong
    // to the neighbouring pieces and are not laid here. The minimum of 2 joints guarantees at
    // least one plank.
    int joints = std::max(2, static_cast<int>(std::ceil(std::fabs(turn) / perJoint)));
    for (int k = 1; k < joints; ++k) add(from + turn * k / joints, fig_.median, true, Role::Shape);
}

void CourseDraft::bump(double angle, int count, double length) {
    // A sine-shaped hump: it climbs, turns over and comes back to the same height.
    for (int k = 0; k < count; ++k) {
        // Sampling at k + 0.5 keeps the headings symmetrical: with count 4 the factors are about
        // -0.71, -0.71, 0.71 and 0.71, up first and then down. A negative angle turns the hump
        // into a dip.
        add(-rad(angle) * std::sin(2 * pi * (k + 0.5) / count), length, true, Role::Shape);
    }
}

// The free piece must not be level, since its sine is the divisor; the callers use slopes of at
// least 3 degrees. At 30 degrees a metre of length gives half a metre of height, so a miss of 2 m
// lengthens the straight by 4 m. On failure the pieces stay as they are and a problem is added,
// and the caller undoes both.
bool CourseDraft::solve(std::size_t free, const Measure& measure, double want, const std::string& what) {
    // Lengthening a straight moves everything after it along the straight, so
    // the measure is linear in the length and a few Newton steps are exact.
    double s = std::sin(pieces_[free].heading);
    for (int i = 0; i < 4; ++i) {
        double got = measure(geometry());
        pieces_[free].length += (want - got) / s;
    }
    // A negative length is possible here: it means that the bends alone already pass the wanted
    // height.
    if (pieces_[free].length < minStraight) {
        problem(what + text(": straight of %.3f m, too short", pieces_[free].length));
        return false;
    }
    return true;
}

void CourseDraft::rampTo(double y, double steepest) {
    double dy = y - end().y;
    if (std::fabs(dy) < 0.02) return;
    bool down = dy > 0;
    double first = down ? knob_.downSlope : knob_.upSlope;
    if (steepest > 0) first = std::min(first, steepest);
    // The bends use up height themselves, and less of it at a gentler slope, so each retry leaves
    // more for the straight. A limit of 12 is tried as 12, 11 and so on down to 3.
    for (double slope = first; slope >= 3; slope -= 1) {
        std::size_t mark = pieces_.size();
        double h = down ? rad(slope) : -rad(slope);
        arc(0, h, down ? knob_.crestRadius : knob_.valleyRadius);
        std::size_t free = addFree(h);
        arc(h, 0, down ? knob_.valleyRadius : knob_.crestRadius);
        std::size_t last = pieces_.size() - 1;
        // Failed attempts must leave no trace, so their problems are dropped along with their
        // pieces; one problem is reported if no slope fits.
        std::vector<std::string> kept = problems_;
        if (solve(
                free, [last](const auto& g) { return g[last].end.y; }, y, "ramp"))
            return;
        problems_ = kept;
        pieces_.resize(mark);
        gapWeight_.resize(mark);
    }
    problem(text("no ramp reaches y %.3f", y));
}

// The climb is solved first, on the highest corner of the crest, because its length moves
// everything behind it. The descent is solved second and leaves the crest where it is. If the
// climb fails, the descent is not tried.
bool CourseDraft::trySummit(double topY, double yAfter, double upSlope, double downSlope) {
    double up = -rad(upSlope), down = rad(downSlope);
    arc(0, up, knob_.valleyRadius);
    std::size_t climb = addFree(up);
    std::size_t crestFrom = pieces_.size();
    arc(up, down, knob_.crestRadius);
    std::size_t crestTo = pieces_.size();
    std::size_t descent = addFree(down);
    arc(down, 0, knob_.valleyRadius);
    std::size_t last = pieces_.size() - 1;
    return solve(
               climb,
               [=](const auto& g) {
                   double m = 1e9;
                   for (std::size_t i = crestFrom; i < crestTo; ++i) m = std::min(m, g[i].minCornerY);
                   return m;
               },
               topY, "summit climb") &&
           solve(
               descent, [last](const auto& g) { return g[last].end.y; }, yAfter, "summit descent");
}

// Mirrors trySummit with y pointing down: the descent is set by the lowest corner of the floor,
// which is the largest y, and then the climb by the height at the end.
bool CourseDraft::tryPit(double bottomY, double yAfter, double upSlope, double downSlope) {
    double up = -rad(upSlope), down = rad(downSlope);
    arc(0, down, knob_.crestRadius);
    std::size_t descent = addFree(down);
    std::size_t floorFrom = pieces_.size();
    arc(down, up, knob_.valleyRadius);
    std::size_t floorTo = pieces_.size();
    std::size_t climb = addFree(up);
    arc(up, 0, knob_.crestRadius);
    std::size_t last = pieces_.size() - 1;
    return solve(
               descent,
               [=](const auto& g) {
                   double m = -1e9;
                   for (std::size_t i = floorFrom; i < floorTo; ++i) m = std::max(m, g[i].maxCornerY);
                   return m;
               },
               bottomY, "pit descent") &&
           solve(
               climb, [last](const auto& g) { return g[last].end.y; }, yAfter, "pit climb");
}

void CourseDraft::hillOrPit(bool summit, double extremeY, double yAfter) {
    // Where a side is too short for the steepest slope, it is laid less steep.
    for (double up = knob_.upSlope; up >= 4; up -= 2) {
        // The down slope is relaxed fully before the up slope gives way by 2 degrees, and the
        // first pair that fits is kept.
        for (double down = knob_.downSlope; down >= 4; down -= 2) {
            std::size_t mark = pieces_.size();
            std::vector<std::string> kept = problems_;
            bool ok = summit ? trySummit(extremeY, yAfter, up, down) : tryPit(extremeY, yAfter, up, down);
            if (ok) return;
            problems_ = kept;
            pieces_.resize(mark);
            gapWeight_.resize(mark);
        }
    }
    problem(text(summit ? "no summit reaches y %.2f" : "no pit reaches y %.2f", extremeY));
}

void CourseDraft::layStart() {
    if (keepFirstPlank_) {
        // Level 1 starts on the plank it was first drawn with: centre (3.733, 14.6),
        // 7.202 m long, sloping gently down.
        double h = -1.552 + pi / 2;
        // The left joint lies half the plank's length, 3.601 m, back from the centre along the
        // heading, which is about 1.1 degrees downhill.
        origin_ = {3.733 - 3.601 * std::cos(h), 14.6 - 3.601 * std::sin(h)};
        add(h, 7.202, true, Role::Start);
    } else {
        double wallBottom = fig_.wallY + fig_.wallWidth * std::cos(fig_.wallRotation);
        // The wall stands 4 cm deep in the first plank, so nothing slips under it.
        origin_ = {fig_.minX, wallBottom + plankHalfThickness - 0.04};
        add(0, knob_.startLength, true, Role::Start);
    }
    // The start area is flat past the second opponent (5 m ahead) and its length.
    gap(std::max(knob_.gapMin, knob_.spawnX + 8.5 - end().x));
}

void CourseDraft::layObstacle(char kind, double value) {
    switch (kind) {
        case 'b':
            // The random factor runs from 0.85 to 1.15, so repeated bumps differ in height.
            bump(knob_.bumpAngle * (0.85 + 0.3 * random()), knob_.bumpPieces, fig_.median);
            break;
        case 'd':
            bump(-knob_.bumpAngle * (0.85 + 0.3 * random()), knob_.bumpPieces, fig_.median);
            break;
        case 'r':
            bump(knob_.rippleAngle, knob_.ripplePieces, fig_.shortest);
            break;
        case 'l':
            add(-rad(knob_.logAngle), knob_.logFace, true, Role::Shape);
            add(0, fig_.median, true, Role::Shape);
            add(rad(knob_.logAngle), knob_.logFace, true, Role::Shape);
            break;
        case 'v':
            add(rad(knob_.ledgeAngle), knob_.ledgeLength, true, Role::Shape);
            break;
        case 's':
            // Not a fixed length: the joints then lie exactly stepDown apart in height, and the
            // mitres are added to the plank rather than taken from the drop.
            add(pi / 2, knob_.stepDown, false, Role::Shape);
            break;
        case 'S':
            add(-pi / 2, knob_.stepUp, false, Role::Shape);
            break;
        case 'H':
            // The value is the y at which the course goes on after the summit; the top itself
            // comes from the level's figures.
            hillOrPit(true, fig_.minY, value);
            break;
        case 'P':
            hillOrPit(false, fig_.maxY, value);
            break;
        case 'R':
            rampTo(value);
            break;
        // D and U are relative to the current height, while R gives the target y itself. As y
        // points down, D adds.
        case 'D':
            rampTo(end().y + value);
            break;
        case 'U':
            rampTo(end().y - value);
            break;
        case 'W': {
            // A valley: down and back up, never deeper than just above the pit.
            double y0 = end().y;
            // The value scales the wave depth, and a plain W counts as 1. With waveDepth_ 0.8,
            // W:1.5 goes 1.2 m down unless the limit cuts it short.
            double depth = std::min(waveDepth_ * (value > 0 ? value : 1), fig_.maxY - 0.5 - y0);
            // Waves go down at just over 30 degrees: long chains of short planks.
            rampTo(y0 + depth, waveSlope);
            gap(knob_.gapMin);
            rampTo(y0);
            break;
        }
        default:
            problem(std::string("unknown obstacle '") + kind + "'");
            break;
    }
}

// The flats on both sides let the ramp start and end level, and the finish must stay the last
// piece until spreadGaps has read it.
void CourseDraft::layFinish() {
    gap(knob_.gapMin);
    rampTo(knob_.finishLineY);
    gap(knob_.gapMin);
    add(0, fig_.longest, true, Role::Finish);
}
// Runs once per draft, as it appends to what is already there. The passes depend on their order:
// spreadGaps settles the lengths, splitLongStraights cuts by those lengths, and padSteepness
// counts the resulting planks.
void CourseDraft::build() {
    layStart();
    std::istringstream plan(knob_.plan);
    std::string token;
    std::string tally;
    while (plan >> token) {
        gap(knob_.gapMin);
        std::size_t from = pieces_.size();
        // H:12.5 gives 12.5, while a token without a colon and number gives 0.
        double value = token.size() > 2 && token[1] == ':' ? std::atof(token.c_str() + 2) : 0;
        layObstacle(token[0], value);
        std::array<int, 4> count{};
        // Counts pieces before any splitting, without the flat laid ahead of the obstacle, so
        // these tallies can be lower than the final plank counts.
        for (std::size_t i = from; i < pieces_.size(); ++i) count[steepnessClass(pieces_[i].heading)]++;
        tally +=
            " " + token + text("=%.0f/%.0f/%.0f", count[0], count[1], count[2]) + text("/%.0f", count[3]);
    }
    notes_.push_back("obstacles:" + tally);
    layFinish();
    spreadGaps();
    splitLongStraights();
    padSteepness();

    int shorter = 0, longer = 0;
    std::vector<tractor::LevelRecord> laid = records();
    for (const tractor::LevelRecord& r : laid) {
        // A record's width is half the plank's length, hence the doubling.
        if (2 * r.width < fig_.median - 1e-9) shorter++;
        if (2 * r.width > fig_.median + 1e-9) longer++;
    }
    notes_.push_back(text("%.0f planks, %.0f shorter and %.0f longer than the median",
                          static_cast<double>(laid.size()), shorter, longer));
}

std::vector<tractor::LevelRecord> CourseDraft::records() const { return planks(pieces_, geometry()); }

Point CourseDraft::spawnPoint() const {
    std::vector<PieceGeometry> g = geometry();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // Takes the first piece whose right joint reaches spawnX.
        if (g[i].end.x < knob_.spawnX) continue;
        double h = pieces_[i].heading;
        // Follows the centre line to spawnX and then goes up to the top face. Measured vertically
        // the half thickness grows with the slope: 0.1 m on the flat, 0.2 m at 60 degrees. The
        // spawn point lies 1.5 m above that.
        double surface =
            g[i].start.y + (knob_.spawnX - g[i].start.x) * std::tan(h) - plankHalfThickness / std::cos(h);
        return {knob_.spawnX, surface - 1.5};
    }
    return {};
}

}  // namespace levelgen
