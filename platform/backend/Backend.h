#pragma once

#include <string>
#include <vector>

#include "platform/backend/Renderer.h"

namespace pf {

/// What a backend reports between frames. Positions are screen pixels.
struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
        TouchBegin,
        TouchEnd,
        FocusLost,
        FocusGained,
        Quit,
        PadDown,
        PadUp,
        PadAxis,
        PadAdded,
        PadRemoved,
        /// The screen (the window) changed size: screenWidth() and screenHeight() say how.
        Resize
    };
    Kind kind;
    double x = 0;
    double y = 0;
    /// Touch point id (never 0) for touches.
    int id = 0;
    /// Standard key code (see Keyboard) for keys.
    int keyCode = 0;
    /// Gamepads: which pad (its id while plugged in), the Pad::Button or Pad::Axis, and
    /// the axis position.
    int pad = 0;
    int control = 0;
    double value = 0;
};

/// The window, input, clock and device services of one way of running the game.
class Backend {
public:
    virtual ~Backend() = default;

    virtual Renderer& renderer() = 0;
    /// The screen's full-screen size in pixels (the window's size for a windowed run).
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual std::vector<InputEvent> pollEvents() = 0;
    /// Milliseconds since start.
    virtual double nowMs() const = 0;
    /// Waits until the given time of nowMs(); the headless backend jumps its clock there.
    virtual void waitUntil(double ms) = 0;
    virtual void setHandCursor(bool hand) = 0;
    virtual void keepAwake(bool awake) = 0;
    /// A short buzz of about `ms` milliseconds where the device has one (a phone's motor, a
    /// gamepad's rumble); nothing elsewhere.
    virtual void vibrate(int ms) { (void)ms; }
    /// While set the mouse cursor hides whenever the mouse keeps still (during a race); a
    /// move shows it again for a while, so the race display's buttons stay in reach.
    virtual void hideCursorWhileStill(bool /*hide*/) {}
    virtual bool headless() const = 0;
};

}  // namespace pf
