#pragma once

#include <limits>
#include <vector>

#include "code/courses/LevelStore.h"

namespace tractor {

class Race;
struct StageMetrics;

/// The part of the course a player has on screen: the planks of the level (the art is
/// drawn over them at 30 pixels per metre) that lie within the visible area, as outlines
/// in metres. The reference driver reads the ground ahead from it, nothing else.
class CourseView {
public:
    struct Plank {
        /// Corners in metres, y down, in order around the box.
        double cx[4];
        double cy[4];
        double minX, maxX, minY, maxY;
    };

    static constexpr double none = std::numeric_limits<double>::infinity();

    /// What the screen shows of a race's course: the visible stage area (`stage`: the
    /// game's display scaling) mapped into the level container's coordinates. Empty once the race's level has
    /// left the stage. `whole`, when given, is the race's whole course (of() over all its records), cut to
    /// the area instead of reading the records again.
    static CourseView onScreen(const Race& race, const StageMetrics& stage,
                               const CourseView* whole = nullptr);
    /// Every terrain plank of the records within [left, right] x [top, bottom] (metres).
    static CourseView of(const std::vector<LevelRecord>& records, double left, double top, double right,
                         double bottom);

    /// The planks of this view within [left, right] x [top, bottom] (metres): what of()
    /// keeps of the same records for that area.
    CourseView within(double left, double top, double right, double bottom) const;

    /// The top of the ground at x: the highest point (least y) of any plank crossing the
    /// vertical line there, or `none` where nothing is seen.
    double surfaceY(double x) const;
    /// The highest ground point (least y) between x0 and x1, sampled every `step` metres.
    double highestBetween(double x0, double x1, double step = 0.1) const;
    /// The lowest ground point (greatest y) between x0 and x1; `none` when nothing is seen.
    double lowestBetween(double x0, double x1, double step = 0.1) const;

    /// Whether the point lies inside one of the planks.
    bool inside(double x, double y) const;

    double left() const { return left_; }
    double right() const { return right_; }
    /// In order of their left ends.
    const std::vector<Plank>& planks() const { return planks_; }
    /// The rows of spikes ("death" records, drawn by the level art) within the area, in
    /// order of their left ends. They are not ground: nothing rests on them.
    const std::vector<Plank>& spikes() const { return spikes_; }

private:
    /// The planks whose x span holds x, from the last one beginning at or before x (found
    /// by halving) back while some plank up to there still reaches x: the driver looks at
    /// the ground some hundred times a frame.
    template <class Visit>
    void eachNear(double x, Visit visit) const;
    /// reachRight_[i]: the furthest right end of planks 0..i.
    void findReach();

    std::vector<Plank> planks_;
    std::vector<Plank> spikes_;
    std::vector<double> reachRight_;
    double left_ = 0;
    double right_ = 0;
};

}  // namespace tractor
