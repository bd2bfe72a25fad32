#pragma once

#include <vector>

#include "platform/backend/Renderer.h"
#include "platform/display/Clip.h"
#include "platform/events/Event.h"

namespace pf {
class Shape;
}

namespace tractor {

/// Keeps a screen's scenery alive (the menus', and the race's weather): each frame it moves its own children
/// a little, by their instance names, from where the catalogue placed them:
/// - "cloud" drifts slowly right and comes round again from the left;
/// - "rays" turn slowly (the sun's rays, about the sun's centre);
/// - "flag" flutters on its pole (the picture's left edge is the pole);
/// - "confetti" falls, swaying and spinning, and comes round again at the top;
/// - "rival" drives by along the field, bumping on it, and comes round again;
/// - "breathe" swells and shrinks gently;
/// - "rain" streaks down aslant, "snow" drifts down swaying (the race's weather).
/// Under a container whose timelines are held (a paused race) nothing moves.
/// Only transforms change, so a frame costs no more drawing than a still picture.
class MenuMotion : public pf::Clip {
public:
    MenuMotion();

    /// Per-frame handler: places every moving child for the next frame.
    void step(pf::Event& e);

    /// Pieces that are all plain shapes (rain, snow, confetti) go out in one draw, as
    /// drawing them one by one would show them: a draw's own cost was most of theirs.
    void render(pf::RenderContext& ctx, const pf::Matrix& parentMatrix, double parentAlpha) override;

    /// Where drifting and driving things leave on the right and come back on the left,
    /// in screen units: past both edges of a 21:9 screen.
    static constexpr double kLeftEdge = -420;
    static constexpr double kRightEdge = 1080;

private:
    struct Placement {
        double x, y, rotation, scaleX, scaleY;
    };
    std::vector<Placement> placed_;
    /// The batch of the last draw, kept for its room.
    std::vector<pf::Shape*> shapes_;
    std::vector<pf::Vertex> vertices_;
    std::vector<int> indices_;
    int frame_ = 0;
};

}  // namespace tractor
