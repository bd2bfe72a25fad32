#pragma once

#include <array>
#include <vector>

#include "code/courses/LevelStore.h"
#include "platform/display/Geometry.h"

namespace tractor::levelart {

constexpr double pixelsPerMetre = 30;

/// The four corners of a record's box in level pixels, as the physics lays it: centred
/// on (x, y), half-extents (width, height), turned by rotation + pi/2. Order: the
/// main axis' back end on the box's -height side, then its front end, then around.
std::array<pf::Point, 4> recordCorners(const LevelRecord& r);

/// Whether a record is a plank of the track: terrain, but not the left wall (the
/// first record of every level).
bool isTrackPlank(const std::vector<LevelRecord>& records, std::size_t index);

/// Span of every track plank's corners, in level pixels.
pf::Rect trackSpan(const std::vector<LevelRecord>& records);

/// The top of the ground under the course as a function of x: at each x the highest
/// top face of the planks standing there, so that no sky shows under any plank. Beyond
/// the course's ends it stays level.
class GroundLine {
public:
    explicit GroundLine(const std::vector<LevelRecord>& records);
    /// Samples, x ascending (vertical steps appear as two samples a hair apart).
    const std::vector<pf::Point>& points() const { return points_; }
    double topAt(double x) const;
    /// Highest (smallest y) ground top within [x0, x1].
    double highestIn(double x0, double x1) const;

private:
    std::vector<pf::Point> points_;
};

/// The camera stops where the level's `bg` child says, but measures `bg` at twice its
/// size in level pixels while the level container shows it at 1.2: the right stop lies
/// (floor(2 w) + 350) / 1.2 level pixels right of bg's x, and the lowest view reaches
/// (floor(2 h) - 20) / 1.2 below bg's y, whatever the screen's shape. The left and top
/// stops are bg's own x and y (plus the margin wide screens add at the top).
double cameraRightReach(const pf::Rect& bg);
double cameraBottomReach(const pf::Rect& bg);

/// The `bg` rectangle of a course spanning `track` (level pixels): the view stops at the
/// left wall, at the run-out's end plus a little, high enough over the highest plank for
/// the tractor on it to stay on screen (at y = 0 unless the course climbs higher than the
/// first season's), and deep enough to hold the tractor mid-screen over the lowest plank.
pf::Rect backgroundRect(const pf::Rect& track);

}  // namespace tractor::levelart
