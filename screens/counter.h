#pragma once

#include "platform/display/Clip.h"

namespace tractor {

/// The race's countdown clip, created with the race display and playing from its first
/// frame. At its 121st frame (4 s at 30 frames per second) it stops and starts the race on
/// the root game object it sits under.
class counter : public pf::Clip {
public:
    static constexpr int startFrame = 121;
    /// Frames each number shows for, and the frame of one (counted from its first) at which
    /// the pictures of the next are made ready.
    static constexpr int numberFrames = 30;
    static constexpr int readyAt = 15;
    counter();

    void render(pf::RenderContext& ctx, const pf::Matrix& parentMatrix, double parentAlpha) override;
};

}  // namespace tractor
