#pragma once

namespace tractor {

/// The player's controls as one set of flags: the arrow keys, the touch pedals, the
/// reference driver and the gamepad all write here, and the race loop reads it once a
/// frame to drive the player's tractor.
struct Controls {
    static inline bool isUp = false;
    static inline bool isDown = false;
    static inline bool isLeft = false;
    static inline bool isRight = false;
    static inline bool spacePress = false;
    static inline bool controlPress = false;

    /// Releases the four driving controls; space and control are left alone.
    static void resetKeys() { isUp = isDown = isLeft = isRight = false; }
};

}  // namespace tractor
