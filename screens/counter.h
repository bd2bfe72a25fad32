#pragma once

#include "platform/display/Clip.h"

namespace tractor {

/// The race's countdown clip, created with the race display and playing from its first
/// frame. At its 121st frame (4 s at 30 frames per second) it stops and starts the race on
/// the root game object it sits under.
class counter : public pf::Clip {
public:
    static constexpr int startFrame = 121;
    counter();
};

}  // namespace tractor
