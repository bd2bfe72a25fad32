#pragma once

#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"

class b2Body;

namespace tractor {

/// What a physics body carries: the display object attached to it (its sprite, or an
/// empty clip that is never shown) and the flags the contact rules and the drive control
/// pass through it. A body without user data is neither displayed nor seen by the rules.
///
/// Instances are owned by the race's RaceBodies and released by the race teardown, after
/// the bodies that point at them are gone.
struct BodyUserData {
    std::shared_ptr<pf::DisplayObject> display;

    /// The body's tag: "terrain", "finish", "Masina", "Roata", ... (the display's name).
    const std::string& name() const { return display->name; }

    // Chassis.
    double life = 0;
    bool finished = false;
    bool boost = false;
    bool slow = false;
    // Wheel: a mine set off, where (level pixels) and the wheel's rotation then (degrees).
    bool mina = false;
    pf::Point pozitie;
    double rotatie = 0;
    // Suspension arm: mounting point and wheel centre, metres from the chassis origin.
    pf::Point capat1;
    pf::Point capat2;
    // Crate piece: the crate's number.
    int id = -1;

    /// The user data of a body, or nullptr.
    static BodyUserData* of(const b2Body* body);
    /// Attaches user data to a body (nullptr detaches).
    static void attach(b2Body* body, BodyUserData* data);
};

}  // namespace tractor
