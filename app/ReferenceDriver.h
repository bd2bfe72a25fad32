#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/CourseView.h"

namespace tractor {

class Main;
class Race;
class Controls;
struct StageMetrics;

/// A pickup, mine or crate piece drawn in the level, centre (crate piece: corner) in metres.
struct SeenThing {
    enum class Kind { boost, key, slow, mine, crate };
    Kind kind = Kind::crate;
    double x = 0, y = 0;
};

/// What a player sees of the race in one frame: where the tractor is drawn, how it
/// leans and moves, and the course on screen. Metres and radians, y down; a positive
/// angle tips the front down.
struct DriverSight {
    double x = 0, y = 0;  ///< chassis origin
    double angle = 0;     ///< chassis angle, continuous
    double vx = 0, vy = 0;
    double backX = 0, backY = 0, backR = 0;
    double frontX = 0, frontY = 0, frontR = 0;
    /// The chassis outline as drawn, in world metres.
    std::array<double, 5> outlineX{};
    std::array<double, 5> outlineY{};
    const CourseView* course = nullptr;
    /// The pickups, mines and crates still drawn on screen.
    std::vector<SeenThing> things;
};

/// The four controls a player has.
struct DriverControls {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

/// A test driver that races like a careful player: it keeps the chassis at the slope of
/// the ground ahead, levels the tractor in the air for the landing, eases off before
/// drops and never lets the tractor roll over. Mines it takes slowly, spikes with the front
/// wheel lifted. It sees only what is on the screen and presses only the four controls; it
/// knows nothing of the course beforehand.
class ReferenceDriver {
public:
    /// Forgets the last race (the rotation rate is judged from frame to frame).
    void reset();
    /// The controls for this frame.
    DriverControls decide(const DriverSight& sight);
    /// Looks at the running race, shown on a screen of `stage`'s scaling, and feeds
    /// `controls` (isUp, isDown, isLeft and isRight). Outside a race (none, or its level off
    /// the stage) it releases them.
    void drive(const Race* race, const StageMetrics& stage, Controls& controls);
    /// The same for the race of the game whose root this is, feeding its controls.
    void drive(Main& root);

    /// What the race shows of the player's tractor and the course now; nullopt once its
    /// level has left the stage. The course view is stored in `course`, which must outlive
    /// the sight; `whole`, when given, is the race's whole course to cut it from.
    static std::optional<DriverSight> look(const Race& race, const StageMetrics& stage, CourseView& course,
                                           const CourseView* whole = nullptr);

private:
    /// Eases off for mines and lifts the front over spikes; leaves the controls as they
    /// are where neither is on screen ahead.
    static void mindHazards(const DriverSight& s, DriverControls& out);

    std::optional<double> lastAngle_;
    const void* lastTruck_ = nullptr;
    CourseView course_;
    /// The whole course of the level last driven (wholeLevel_), read from its records once.
    CourseView whole_;
    double wholeLevel_ = -1;
};

}  // namespace tractor
