#pragma once

#include <string>

#include "platform/events/Event.h"

namespace pf {

namespace EventType {
/// A gamepad button pressed or released, a stick or trigger moved, a pad plugged in or out.
inline const std::string PAD_DOWN = "padDown";
inline const std::string PAD_UP = "padUp";
inline const std::string PAD_AXIS = "padAxis";
inline const std::string PAD_ADDED = "padAdded";
inline const std::string PAD_REMOVED = "padRemoved";
}  // namespace EventType

/// The buttons and axes of a standard gamepad, laid out as an Xbox-style controller: A is
/// the bottom face button, B the right one.
namespace Pad {
enum Button {
    A,
    B,
    X,
    Y,
    BACK,
    GUIDE,
    START,
    LEFTSTICK,
    RIGHTSTICK,
    LEFTSHOULDER,
    RIGHTSHOULDER,
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    BUTTON_COUNT
};
/// Sticks run from -1 (left, up) to 1 (right, down); triggers from 0 (released) to 1.
enum Axis { LEFTX, LEFTY, RIGHTX, RIGHTY, TRIGGERLEFT, TRIGGERRIGHT, AXIS_COUNT };

/// "A", "DPAD_LEFT", ...; -1 for a name that is none of them.
int buttonFromName(const std::string& name);
/// "LEFTX", "TRIGGERRIGHT", ...; -1 for a name that is none of them.
int axisFromName(const std::string& name);
}  // namespace Pad

/// Sent by the application for every gamepad happening; `pad` tells pads apart while
/// they are plugged in.
class GamepadEvent : public Event {
public:
    GamepadEvent(std::string type, int pad, int control, double value = 0)
        : Event(std::move(type)), pad(pad), control(control), value(value) {}
    int pad;
    /// A Pad::Button for PAD_DOWN and PAD_UP, a Pad::Axis for PAD_AXIS, else unused.
    int control;
    /// The axis position for PAD_AXIS.
    double value;
};

}  // namespace pf
