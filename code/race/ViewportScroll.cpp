#include "code/race/ViewportScroll.h"

namespace tractor {

std::unique_ptr<ViewportScroll> ViewportScroll::clone() const {
    return std::make_unique<ViewportScroll>(type, bubbles, x, y);
}

std::string ViewportScroll::toString() const {
    // 2 is "at target": an event not yet dispatched, or at its own target; 3 while it bubbles.
    const int eventPhase = (currentTarget && currentTarget != target) ? 3 : 2;
    return "[ViewportScroll type=\"" + type + "\" bubbles=" + (bubbles ? "true" : "false") +
           " cancelable=false eventPhase=" + std::to_string(eventPhase) + "]";
}

}  // namespace tractor
