#include "tools/race-sim/ReferenceDriver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "code/BodyUserData.h"
#include "code/Main.h"
#include "code/Truck.h"

namespace tractor {

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr double kGravity = 10;
constexpr double kNone = CourseView::none;

// How fast the lean can be turned round in the air, rad/s^2. The full tilt torque does
// more; a smaller figure makes the driver start levelling early and arrive without
// overshooting.
constexpr double kAirTiltAccel = 9;
// Fastest lean rate the driver asks for.
constexpr double kMaxTiltRate = 4;
// A wheel this close to the ground (metres) is taken to touch it.
constexpr double kTouch = 0.12;

double sign(double v) { return v < 0 ? -1 : 1; }

/// Where a wheel of radius r centred at x rests: the highest ground under its tread.
double groundUnder(const CourseView& c, double x, double r) { return c.highestBetween(x - 0.6 * r, x + 0.6 * r, 0.05); }

/// The slope (angle, y down) of the ground between x0 and x1, or nullopt when either end
/// is not on screen.
std::optional<double> slope(const CourseView& c, double x0, double x1, double r0, double r1) {
    const double y0 = groundUnder(c, x0, r0);
    const double y1 = groundUnder(c, x1, r1);
    if (y0 == kNone || y1 == kNone || x1 <= x0) return std::nullopt;
    return std::atan2(y1 - y0, x1 - x0);
}

}  // namespace

void ReferenceDriver::reset() { lastAngle_.reset(); }

DriverControls ReferenceDriver::decide(const DriverSight& s) {
    DriverControls out;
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

    // The lean wanted: the slope of the ground just ahead while rolling on it, the slope
    // where the tractor will come down while in the air.
    double target = 0;
    if (grounded) {
        const double ahead = std::clamp(s.vx * 0.2, 0.0, 0.8);
        target = slope(c, s.backX + ahead, s.frontX + ahead, s.backR, s.frontR).value_or(s.angle);
    } else {
        const double below = std::max(s.backY + s.backR, s.frontY + s.frontR) - s.y;
        for (double t = 0; t < 3; t += kFrame) {
            const double px = s.x + s.vx * t;
            const double py = s.y + s.vy * t + kGravity / 2 * t * t;
            const double ground = c.surfaceY(px);
            if (ground == kNone) continue;
            if (py + below >= ground) {
                target = slope(c, px - span / 2, px + span / 2, s.backR, s.frontR).value_or(0);
                break;
            }
        }
    }

    // How near the chassis itself is to the ground, front half and back half.
    double clearFront = kNone, clearBack = kNone;
    for (std::size_t i = 0; i < s.outlineX.size(); ++i) {
        const double ground = c.surfaceY(s.outlineX[i]);
        if (ground == kNone) continue;
        double& clear = s.outlineX[i] > s.x ? clearFront : clearBack;
        clear = std::min(clear, ground - s.outlineY[i]);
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
    // A chassis about to scrape the ground comes before everything else.
    if (clearFront < 0.12 && clearFront < clearBack) {
        out.left = true;
        out.right = false;
    } else if (clearBack < 0.12) {
        out.right = true;
        out.left = false;
    }

    // Throttle: the wheels turn at the commanded rate while it is held, so holding it is
    // also what keeps the tractor from running away down a slope. Off only when the front
    // rears far past the ground.
    out.up = !(grounded && error < -0.7);
    return out;
}

std::optional<DriverSight> ReferenceDriver::look(const Main& root, CourseView& course) {
    // Once the level has left the screen the race is over and its bodies are gone.
    if (!root.levelContainer || !root.levelContainer->stage() || !root.masina || !root.masina->bodyB) return std::nullopt;
    const Truck& truck = *root.masina;
    const pf::DisplayObject* chassis = truck.corpMasina.get();
    const BodyUserData* back = BodyUserData::of(truck.backWheel);
    const BodyUserData* front = BodyUserData::of(truck.frontWheel);
    if (!chassis || !chassis->stage() || !back || !front || !truck.poz) return std::nullopt;

    const double s = Main::world_scale;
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
    course = CourseView::onScreen(root);
    sight.course = &course;
    return sight;
}

void ReferenceDriver::drive(const Main& root) {
    const auto sight = look(root, course_);
    if (!sight) {
        Main::resetKeys();
        lastTruck_ = nullptr;
        return;
    }
    if (root.masina.get() != lastTruck_) {
        reset();
        lastTruck_ = root.masina.get();
    }
    const DriverControls c = decide(*sight);
    Main::isUp = c.up;
    Main::isDown = c.down;
    Main::isLeft = c.left;
    Main::isRight = c.right;
}

}  // namespace tractor
