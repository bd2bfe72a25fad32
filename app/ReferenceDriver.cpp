#include "app/ReferenceDriver.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "code/race/BodyUserData.h"
#include "code/race/Race.h"
#include "code/race/Truck.h"
#include "code/shell/Main.h"
#include "code/state/Controls.h"

namespace tractor {

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr double kGravity = 10;
constexpr double kNone = CourseView::none;
// Beyond every course, metres.
constexpr double kFar = 1e9;

// How fast the lean can be turned round in the air, rad/s^2. The full tilt torque does
// more; a smaller figure makes the driver start levelling early and arrive without
// overshooting.
constexpr double kAirTiltAccel = 9;
// Fastest lean rate the driver asks for.
constexpr double kMaxTiltRate = 4;
// Above this speed (m/s) the driver lets the tractor roll over a drop that is this
// near (metres) ahead of the front tyre.
constexpr double kDropSpeed = 5.0;
constexpr double kDropNear = 0.6;
// A fall of the ground ahead (metres) the driver lifts the front for, and by how much
// (radians) the front is kept above the ground beyond it.
constexpr double kDrop = 0.35;
constexpr double kDropLift = 0.15;
// A wheel this close to the ground (metres) is taken to touch it.
constexpr double kTouch = 0.12;
// A mine this near (metres) ahead of the front tyre is braked for: at the mine the
// tractor rolls at kMineSpeed (m/s), further off it may be faster by kMineEase per metre.
constexpr double kMineLook = 8;
constexpr double kMineSpeed = 4.5;
constexpr double kMineEase = 0.5;
// Spikes this near (metres) ahead of the front tyre have it lifted until it is this far
// past them; the lift stops at this lean (radians, nose up).
constexpr double kSpikeLook = 1.2;
constexpr double kSpikeClear = 0.4;
constexpr double kSpikeLean = 0.35;

double sign(double v) { return v < 0 ? -1 : 1; }

/// Where a wheel of radius r centred at x rests: the highest ground under its tread.
double groundUnder(const CourseView& c, double x, double r) {
    return c.highestBetween(x - 0.6 * r, x + 0.6 * r, 0.05);
}

/// The slope (angle, y down) of the ground between x0 and x1, or nullopt when either end
/// is not on screen.
std::optional<double> slope(const CourseView& c, double x0, double x1, double r0, double r1) {
    const double y0 = groundUnder(c, x0, r0);
    const double y1 = groundUnder(c, x1, r1);
    if (y0 == kNone || y1 == kNone || x1 <= x0) return std::nullopt;
    return std::atan2(y1 - y0, x1 - x0);
}

/// Where the tractor will be after t seconds if it keeps its motion: moved by its
/// velocity (and falling, in the air) and turned by its turn rate about its origin.
struct Pose {
    double dx, dy, turn;
};

Pose ahead(const DriverSight& s, double omega, double t, bool airborne) {
    return {s.vx * t, s.vy * t + (airborne ? kGravity / 2 * t * t : 0), omega * t};
}

/// The least height of the chassis outline over the ground, for its front and its back
/// half, in the given pose. Points along every edge but the roof are looked at.
std::pair<double, double> clearance(const DriverSight& s, const Pose& pose) {
    const CourseView& c = *s.course;
    const double ca = std::cos(pose.turn), sa = std::sin(pose.turn);
    double front = kNone, back = kNone;
    const std::size_t n = s.outlineX.size();
    // Edges p2-p3, p3-p4, p4-p5, p5-p1; p1-p2 is the roof.
    for (std::size_t e = 1; e < n; ++e) {
        const std::size_t a = e, b = (e + 1) % n;
        for (int k = 0; k <= 8; ++k) {
            const double f = k / 8.0;
            const double px = s.outlineX[a] + (s.outlineX[b] - s.outlineX[a]) * f - s.x;
            const double py = s.outlineY[a] + (s.outlineY[b] - s.outlineY[a]) * f - s.y;
            const double wx = s.x + pose.dx + ca * px - sa * py;
            const double wy = s.y + pose.dy + sa * px + ca * py;
            const double ground = c.surfaceY(wx);
            if (ground == kNone) continue;
            double& side = px > 0 ? front : back;
            side = std::min(side, ground - wy);
        }
    }
    return {front, back};
}

}  // namespace

void ReferenceDriver::reset() { lastAngle_.reset(); }

DriverControls ReferenceDriver::decide(const DriverSight& s) {
    DriverControls out;
    out.up = true;
    if (!s.course) return out;
    const CourseView& c = *s.course;
    const double omega = lastAngle_ ? (s.angle - *lastAngle_) / kFrame : 0;
    lastAngle_ = s.angle;

    const double span = std::max(0.5, s.frontX - s.backX);
    const double groundBack = groundUnder(c, s.backX, s.backR);
    const double groundFront = groundUnder(c, s.frontX, s.frontR);
    const double gapBack = groundBack == kNone ? kNone : groundBack - (s.backY + s.backR);
    const double gapFront = groundFront == kNone ? kNone : groundFront - (s.frontY + s.frontR);
    const bool grounded = gapBack < kTouch || gapFront < kTouch;

    // The lean wanted: the slope the wheels will rest on a moment from now while rolling,
    // the slope where they will come down while in the air (a little nose up, so the back
    // wheel lands first).
    double target = s.angle;
    bool dropAhead = false;
    if (grounded) {
        const double lead = std::clamp(s.vx * 0.25, 0.0, 1.0);
        target = slope(c, s.backX + lead, s.frontX + lead, s.backR, s.frontR).value_or(s.angle);
        // Where the ground falls away ahead, the front must not follow it down: keep the
        // nose up for the ground beyond the drop, so the tractor comes down on its back
        // wheel.
        if (groundFront != kNone && groundBack != kNone) {
            const double here = std::atan2(groundFront - groundBack, span);
            for (double d = 0.1; d <= span * 1.2; d += 0.1) {
                const double x = s.frontX + d;
                const double ground = c.surfaceY(x);
                if (ground == kNone || ground - (groundFront + std::tan(here) * d) < kDrop) continue;
                const double beyond = slope(c, x + 0.2, x + 0.2 + span, s.backR, s.frontR).value_or(0);
                target = std::min(target, beyond - kDropLift);
                dropAhead = d <= kDropNear;
                break;
            }
        }
    } else {
        const double below = std::max(s.backY + s.backR, s.frontY + s.frontR) - s.y;
        target = 0;
        for (double t = 0; t < 3; t += kFrame) {
            const double px = s.x + s.vx * t;
            const double py = s.y + s.vy * t + kGravity / 2 * t * t;
            const double ground = c.surfaceY(px);
            if (ground == kNone || py + below < ground) continue;
            const double landBack = s.backX + s.vx * t, landFront = s.frontX + s.vx * t;
            target = slope(c, landBack, landFront + span * 0.3, s.backR, s.frontR).value_or(0) - 0.08;
            break;
        }
    }

    // Lean: ask for a turn rate that brings the error to nothing without overshooting.
    const double error = target - s.angle;
    double wantRate = 0;
    double band = 0;
    if (grounded) {
        wantRate = std::clamp(error * 4, -1.5, 1.5);
        band = std::abs(error) < 0.06 ? 1e9 : 0.3;
    } else {
        wantRate = sign(error) * std::min(kMaxTiltRate, std::sqrt(2 * kAirTiltAccel * std::abs(error)));
        band = std::abs(error) < 0.03 && std::abs(omega) < 0.3 ? 1e9 : 0.25;
    }
    if (wantRate - omega > band) out.right = true;
    if (wantRate - omega < -band) out.left = true;

    // The chassis must never touch: look where the outline will be a few frames on and
    // turn away from the ground it is heading into, before anything else.
    double nearFront = kNone, nearBack = kNone;
    for (double t : {0.0, 0.1, 0.2, 0.3}) {
        const auto [front, back] = clearance(s, ahead(s, omega, t, !grounded));
        nearFront = std::min(nearFront, front);
        nearBack = std::min(nearBack, back);
    }
    constexpr double margin = 0.12;
    if (nearFront < margin && nearFront < nearBack) {
        out.left = true;
        out.right = false;
    } else if (nearBack < margin) {
        out.right = true;
        out.left = false;
    }

    // Throttle. Held, it also holds the tractor back on slopes a little (the wheels are
    // set to the commanded rate every frame); braking would stop the wheels outright and
    // cost seconds to spin them up again, so the driver never brakes. It eases off while
    // the front goes over a drop, so the back wheel does not shove the tractor over it
    // nose first, and when the front rears far past the ground.
    out.up = !(grounded && (error < -0.7 || (dropAhead && std::hypot(s.vx, s.vy) > kDropSpeed)));
    mindHazards(s, out);
    return out;
}

void ReferenceDriver::mindHazards(const DriverSight& s, DriverControls& out) {
    // A mine throws the wheel that sets it off; taken slowly the tractor lands on its
    // wheels again, taken fast it goes over. Brake down to a safe pace before it.
    for (const SeenThing& t : s.things) {
        if (t.kind != SeenThing::Kind::mine) continue;
        const double ahead = t.x - s.frontX;
        if (ahead < -0.5 || ahead > kMineLook) continue;
        const double allowed = kMineSpeed + std::max(0.0, ahead) * kMineEase;
        if (s.vx > allowed + 0.4) {
            out.up = false;
            out.down = true;
        } else if (s.vx > allowed) {
            out.up = false;
        }
    }
    // Spikes lie in a trench the front wheel would drop into: lift it across, unless the
    // tractor is reared up already.
    for (const CourseView::Plank& row : s.course->spikes()) {
        const double from = row.minX - s.frontX;
        if (from > kSpikeLook || row.maxX + kSpikeClear < s.frontX) continue;
        if (s.angle > -kSpikeLean) {
            out.left = true;
            out.right = false;
        }
    }
}

std::optional<DriverSight> ReferenceDriver::look(const Race& race, const StageMetrics& stage,
                                                 CourseView& course, const CourseView* whole) {
    // Once the level has left the screen the race is over and its bodies are gone.
    if (!race.levelContainer || !race.levelContainer->stage()) return std::nullopt;
    if (!race.masina || !race.masina->bodyB) return std::nullopt;
    const Truck& truck = *race.masina;
    const pf::DisplayObject* chassis = truck.corpMasina.get();
    const BodyUserData* back = BodyUserData::of(truck.backWheel);
    const BodyUserData* front = BodyUserData::of(truck.frontWheel);
    if (!chassis || !chassis->stage() || !back || !front || !truck.poz) return std::nullopt;

    const double s = Race::world_scale;
    DriverSight sight;
    sight.x = chassis->x / s;
    sight.y = chassis->y / s;
    sight.angle = truck.bodyB->GetAngle();
    const b2Vec2 v = truck.bodyB->GetLinearVelocity();
    sight.vx = v.x;
    sight.vy = v.y;
    auto radius = [s](const pf::DisplayObject& wheel) { return wheel.getBounds(&wheel).width / 2 / s; };
    sight.backX = back->display->x / s;
    sight.backY = back->display->y / s;
    sight.backR = radius(*back->display);
    sight.frontX = front->display->x / s;
    sight.frontY = front->display->y / s;
    sight.frontR = radius(*front->display);
    const double ca = std::cos(sight.angle), sa = std::sin(sight.angle);
    static const char* const corners[] = {"p1", "p2", "p3", "p4", "p5"};
    for (std::size_t i = 0; i < sight.outlineX.size(); ++i) {
        const pf::DisplayObject* p = truck.poz->getChildByName(corners[i]);
        const double px = p ? p->x / s : 0, py = p ? p->y / s : 0;
        sight.outlineX[i] = sight.x + ca * px - sa * py;
        sight.outlineY[i] = sight.y + sa * px + ca * py;
    }
    course = CourseView::onScreen(race, stage, whole);
    sight.course = &course;
    for (const auto& child : race.levelContainer->children()) {
        if (!child->visible) continue;
        const std::string& name = child->name;
        SeenThing t;
        if (name == "Mina") {
            t.kind = SeenThing::Kind::mine;
        } else if (name == "Boost") {
            t.kind = SeenThing::Kind::boost;
        } else if (name == "Key") {
            t.kind = SeenThing::Kind::key;
        } else if (name == "Slow") {
            t.kind = SeenThing::Kind::slow;
        } else if (name == "box_tile") {
            t.kind = SeenThing::Kind::crate;
        } else {
            continue;
        }
        t.x = child->x / s;
        t.y = child->y / s;
        if (t.x >= course.left() && t.x <= course.right()) sight.things.push_back(t);
    }
    return sight;
}

void ReferenceDriver::drive(Main& root) { drive(root.race().get(), root.stageMetrics(), root.controls()); }

void ReferenceDriver::drive(const Race* race, const StageMetrics& stage, Controls& controls) {
    if (race && race->currentLevel != wholeLevel_) {
        // The level's whole course, once, to cut each frame's view from.
        wholeLevel_ = race->currentLevel;
        whole_ = CourseView::of(LevelStore::getLevel(static_cast<std::uint32_t>(wholeLevel_)), -kFar, -kFar,
                                kFar, kFar);
    }
    const auto sight = race ? look(*race, stage, course_, &whole_) : std::nullopt;
    if (!sight) {
        controls.resetKeys();
        lastTruck_ = nullptr;
        return;
    }
    if (race->masina.get() != lastTruck_) {
        reset();
        lastTruck_ = race->masina.get();
    }
    const DriverControls c = decide(*sight);
    controls.drive(c.up, c.down, c.left, c.right);
}

}  // namespace tractor
