#pragma once

#include <string>
#include <vector>

#include "code/courses/LevelStore.h"

namespace levelgen {

/// What a piece of the course is there for; it decides which pieces may later be
/// laid as several collinear planks.
enum class Role { Start, Gap, Slope, Shape, Finish, RunOut };

/// One straight stretch of the course's centre line.
/// Headings are radians with y pointing down: positive runs downhill to the right.
struct Piece {
    double heading = 0;
    /// The plank's own length when `fixedLength`, else the centre-line length
    /// between the two joints (the plank then grows by its end extensions).
    double length = 0;
    bool fixedLength = true;
    int split = 1;
    /// When set, a split piece is laid as a chain of planks of this length from
    /// the left, and what is left as few equal planks no longer than `longest`.
    double unit = 0;
    double longest = 0;
    Role role = Role::Shape;
};

struct Point {
    double x = 0;
    double y = 0;
};

/// Where each piece lies once the joints are known.
struct PieceGeometry {
    Point start;         ///< centre-line joint at the piece's left end
    Point end;           ///< centre-line joint at its right end
    double segment = 0;  ///< centre-line length between the joints
    double extLeft = 0;  ///< how far the plank reaches past the left joint
    double extRight = 0;
    double plankLength = 0;  ///< full length of the piece, extensions included
    double minCornerY = 0;
    double maxCornerY = 0;
    double minCornerX = 0;
    double maxCornerX = 0;
};

/// Half the plank thickness: every plank is 0.2 m thick.
constexpr double plankHalfThickness = 0.1;

/// How far a plank reaches past a joint where the course turns by `turn`
/// radians. Both neighbours reach this far, so their outer faces meet in a
/// mitre and the surface has neither a notch nor a ledge at the joint.
double mitreExtension(double turn);

/// How many of a chained piece's `split` planks share what the unit-length
/// planks leave over, for a piece `total` metres long.
int chainTail(const Piece& piece, double total);

/// Lays the pieces end to end from `origin` (the first piece's left joint).
std::vector<PieceGeometry> layOut(const std::vector<Piece>& pieces, Point origin);

/// The planks of the pieces, in course order, rounded as they are stored.
std::vector<tractor::LevelRecord> planks(const std::vector<Piece>& pieces,
                                         const std::vector<PieceGeometry>& geometry);

tractor::LevelRecord terrainRecord(double x, double y, double width, double rotation);

/// Rounds to `digits` decimals, the precision the course data is stored at;
/// the result is the double nearest to that decimal.
double roundTo(double value, int digits);

}  // namespace levelgen
