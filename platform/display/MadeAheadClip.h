#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/display/Clip.h"

namespace pf {

/// A part of a screen that shows later (the race's finish banner). While it is hidden,
/// what drawing it takes is made ready ahead, a part of one of its pieces a frame (a
/// text's letter rasterised, then the text; a picture loaded), from kWaitFrames after it
/// is first drawn hidden on: the first frames
/// of a screen are its busiest. The frame it shows in then only draws it.
class MadeAheadClip : public Clip {
public:
    static constexpr int kWaitFrames = 150;

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;

    /// How many of its pieces were made ready ahead so far.
    std::size_t piecesReady() const { return ready_; }

    /// Scales of its own it is drawn at as it shows (a pop-in's frames, set by the code that
    /// pops it in): its pictures marked madeAtDrawnSize are made ahead at those sizes too,
    /// asked of the worker as the pieces' turn begins and taken one a frame after them.
    std::vector<double> showScales;
    /// How many of those pictures were made ready ahead so far.
    std::size_t sizedReady() const { return sizedReady_; }

private:
    int hiddenFrames_ = 0;
    std::size_t ready_ = 0;
    std::vector<std::string> sized_;
    std::size_t sizedReady_ = 0;
};

}  // namespace pf
