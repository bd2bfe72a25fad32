#pragma once

#include "platform/display/Clip.h"

namespace pf {

/// A clickable object whose click target is always the button itself: its children only
/// draw it. Shows the hand cursor.
class Button : public Clip {
public:
    Button() {
        mouseChildren = false;
        buttonMode = true;
        stop();
    }
};

}  // namespace pf
