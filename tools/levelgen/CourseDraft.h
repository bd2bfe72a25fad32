#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "code/courses/LevelStore.h"
#include "tools/levelgen/CourseBuilder.h"
#include "tools/levelgen/LevelTable.h"

namespace levelgen {

/// Lays one course out of its plan: a start area, the obstacles of the plan
/// with flats between them, a ramp to the finish line and the finish stretch.
/// Free straights are solved so the course reaches the heights it must, the
/// flats are stretched so the finish plank starts where it must, and long
/// straights are laid as several planks until the steepness classes hold.
class CourseDraft {
public:
    /// `waveDepth` is how deep the plan's waves ('W') go, in metres.
    CourseDraft(const LevelParams& params, bool keepFirstPlank, double waveDepth);

    void build();

    std::vector<tractor::LevelRecord> records() const;
    Point spawnPoint() const;
    const std::vector<std::string>& notes() const { return notes_; }
    const std::vector<std::string>& problems() const { return problems_; }
    /// Planks of 30 to 60 degrees still wanted after padding; 0 when the class holds.
    int steepShortfall() const { return steepShortfall_; }
    double waveDepth() const { return waveDepth_; }

private:
    using Measure = std::function<double(const std::vector<PieceGeometry>&)>;

    void layStart();
    void layObstacle(char kind, double value);
    void layFinish();
    void spreadGaps();
    void splitLongStraights();
    void padSteepness();

    void gap(double minLength);
    void add(double heading, double length, bool fixedLength, Role role);
    std::size_t addFree(double heading);
    void arc(double from, double to, double radius);
    void bump(double angle, int count, double length);
    bool solve(std::size_t free, const Measure& measure, double want, const std::string& what);
    /// `steepest` (degrees) caps the slope; 0 leaves the level's own.
    void rampTo(double y, double steepest = 0);
    bool trySummit(double topY, double yAfter, double upSlope, double downSlope);
    bool tryPit(double bottomY, double yAfter, double upSlope, double downSlope);
    void hillOrPit(bool summit, double extremeY, double yAfter);

    std::vector<PieceGeometry> geometry() const { return layOut(pieces_, origin_); }
    Point end() const;
    double random();
    void problem(const std::string& what) { problems_.push_back(what); }

    const LevelFigures& fig_;
    const CourseKnobs& knob_;
    bool keepFirstPlank_;
    double waveDepth_;
    int steepShortfall_ = 0;
    std::uint64_t rng_;
    Point origin_;
    std::vector<Piece> pieces_;
    std::vector<double> gapWeight_;  ///< per piece; 0 for anything but a flat between obstacles
    std::vector<std::string> notes_;
    std::vector<std::string> problems_;
};

}  // namespace levelgen
