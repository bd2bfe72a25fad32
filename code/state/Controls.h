#pragma once

namespace tractor {

/// One control a source can hold: the four that drive the tractor, and the Space and
/// Control keys, which are handed to the tractor with them.
enum class Control { up, down, left, right, space, control };

/// The player's controls, one set per game (owned by the root clip): the arrow keys, the
/// touch pedals, the reference driver and the gamepad all feed them through here, and the
/// race loop reads the flags once a frame to drive the player's tractor. Nothing is
/// latched or queued: a flag is what the last source to touch it left.
class Controls {
public:
    /// A source holds (true) or lets go of (false) one control.
    void hold(Control c, bool held) { flags_[static_cast<int>(c)] = held; }
    /// A source that decides the four driving controls together, every frame.
    void drive(bool up, bool down, bool left, bool right) {
        hold(Control::up, up);
        hold(Control::down, down);
        hold(Control::left, left);
        hold(Control::right, right);
    }
    /// Releases the four driving controls; space and control are left alone.
    void resetKeys() { drive(false, false, false, false); }

    /// Whether a control is held, as a reference that stays valid while this object lives.
    const bool& flag(Control c) const { return flags_[static_cast<int>(c)]; }
    bool held(Control c) const { return flag(c); }

private:
    bool flags_[6] = {};
};

}  // namespace tractor
