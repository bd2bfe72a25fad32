#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/events/Event.h"

namespace tractor {

/// Sent by the camera when the level container has to move: x and y are whole pixels,
/// positive to the right and down.
class ViewportScroll : public pf::Event {
public:
    static inline const std::string ON_SCROLL = "on_scroll";

    explicit ViewportScroll(const std::string& type, bool bubbles = false, std::int32_t x = 0,
                            std::int32_t y = 0)
        : pf::Event(type, bubbles), x(x), y(y) {}

    std::int32_t x;
    std::int32_t y;

    /// A new event of the same type, bubbling flag and movement.
    std::unique_ptr<ViewportScroll> clone() const;
    /// The standard event text: class, type, bubbles, cancelable and eventPhase (x and y
    /// are left out).
    std::string toString() const;
};

}  // namespace tractor
