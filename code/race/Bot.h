#pragma once

#include "code/race/Truck.h"

namespace tractor {

/// A computer opponent: drives like any tractor and pushes itself back upright when its
/// chassis leans past the righting threshold.
class Bot : public Truck {
public:
    using Truck::Truck;

    bool isPlayer() const override { return false; }

    /// Chassis lean (radians, either way) beyond which the righting torque acts.
    static constexpr double rightingAngle = 0.2;
    /// Righting torque, N m.
    static constexpr double rightingTorque = 80;

    void getKeys(bool accelerate, bool brake, bool turnLeft, bool turnRight, bool control,
                 bool frana) override;
};

}  // namespace tractor
