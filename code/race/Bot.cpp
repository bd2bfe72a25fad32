#include "code/race/Bot.h"

namespace tractor {

void Bot::getKeys(bool accelerate, bool brake, bool turnLeft, bool turnRight, bool control, bool frana) {
    Truck::getKeys(accelerate, brake, turnLeft, turnRight, control, frana);
    // The continuous angle: a tractor that has rolled over once still counts its turns.
    // Compared in the engine's own precision, so a lean of exactly the threshold is left be.
    const float angle = bodyB->GetAngle();
    const float threshold = static_cast<float>(rightingAngle);
    if (angle > threshold) {
        bodyB->ApplyTorque(static_cast<float>(-rightingTorque), true);
    } else if (angle < -threshold) {
        bodyB->ApplyTorque(static_cast<float>(rightingTorque), true);
    }
}

}  // namespace tractor
