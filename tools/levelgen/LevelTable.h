#pragma once

#include <array>
#include <cstdint>

namespace levelgen {

/// The figures a course must keep, as the catalogue of levels gives them.
/// Lengths in metres; spans are over the plank corners, the wall left out.
struct LevelFigures {
    int records;
    bool finishSecond;  ///< finish right after the wall, planks listed right to left
    double wallX, wallY, wallWidth, wallRotation;
    double finishX, finishY, finishWidth, finishHeight;
    double minX, maxX, minY, maxY;     ///< to 0.1 m
    double shortest, median, longest;  ///< plank lengths, to 0.01 m
    std::array<int, 4> steepness;      ///< planks below 30, 30-60, 60-80, 80+ degrees
};

/// How a course is laid: the knobs that make one level harder than another.
/// Angles in degrees, lengths in metres.
struct CourseKnobs {
    std::uint64_t seed;   ///< jitters bump sizes and the spacing of obstacles
    double startLength;   ///< first plank, from the wall (level 1 keeps its own)
    double spawnX;        ///< chassis origin of the player's tractor at the start
    double finishLineY;   ///< centre line of the level plank under the gate
    double preGate;       ///< the finish plank starts this far before the gate; 0: it ends the course
    double upSlope;       ///< steepest climb of hills and ramps
    double downSlope;     ///< steepest descent
    double crestRadius;   ///< how tightly the course bends over a top
    double valleyRadius;  ///< and through a bottom
    double bumpAngle;     ///< steepest piece of a bump ('b') or dip ('d')
    int bumpPieces;
    double rippleAngle;  ///< a small bump of the shortest planks ('r')
    int ripplePieces;
    double logAngle;  ///< faces of a log lying across the track ('l')
    double logFace;
    double ledgeAngle;  ///< a small sloped drop ('v')
    double ledgeLength;
    double stepDown;  ///< height of an upright drop ('s')
    double stepUp;    ///< height of an upright step to climb ('S')
    double gapMin;    ///< least flat between two obstacles
    /// The obstacles from the start area to the finish approach, left to right:
    /// b bump, d dip, r ripple, l log, v ledge, s step down, S step up,
    /// H:y summit (the course's top) then back to centre line y,
    /// P:y pit (the course's bottom) then back to y,
    /// D:dy descent and U:dy climb by dy, R:y ramp to centre line y.
    const char* plan;
};

struct LevelParams {
    LevelFigures figures;
    CourseKnobs knobs;
};

/// Levels 1..10 at index 0..9.
const std::array<LevelParams, 10>& levelTable();

}  // namespace levelgen
