#pragma once

#include <string>
#include <vector>

#include "code/state/StageMetrics.h"

namespace pf {
class Container;
class DisplayObject;
}  // namespace pf

namespace tractor {

/// Where the race's screen furniture stands for the screen's shape. The catalogue lays the
/// race display and the pedals out for a 4:3 screen; each piece keeps to the visible area's
/// edge on its side (pause, sound and the life reading to the right, the rest to the left), so
/// laying out again after the screen changed shape (a window resized, a phone turned, a
/// browser's bar shown) puts every piece where a race started on that shape would have.
class RaceLayout {
public:
    /// The visible area in design units, less its unsafe edges: what the corner pieces keep to.
    struct Edges {
        double left = 0, right = StageMetrics::STAGEWIDTH, top = 0, bottom = StageMetrics::STAGEHEIGHT;
        /// How much larger than drawn the top bar's round buttons are (each about its own
        /// centre, which keeps clear of its neighbours) and the pedals (together, about their
        /// corner of the screen).
        double buttonScale = 1, pedalScale = 1;
        double width() const { return right - left; }
    };
    /// The one place the screen's edges are worked out from the stage metrics.
    static Edges edgesOf(const StageMetrics& metrics);
    /// Where a piece laid out at `x` on the 4:3 stage stands against these edges.
    static double alongEdge(double x, bool rightSide, const Edges& edges);

    /// From this visible width on the life plaque and its bar move up from the second row
    /// (under the right-hand buttons, where a 4:3 screen has room for them) to the top row,
    /// beside the sound button.
    static constexpr double kLifeOnTopRowFrom = 780;
    static constexpr double kLifeUpX = -172, kLifeUpY = -80;
    /// Bigger buttons: as much as the top bar's gaps allow, and the pedals a quarter larger.
    static constexpr double kLargeButton = 1.15, kLargePedals = 1.25;

    /// Remembers where the race display's top bar stands in the catalogue. `hud` must
    /// outlive this.
    explicit RaceLayout(pf::Container& hud);
    /// Lays the top bar out against the edges.
    void apply(const Edges& edges);

private:
    struct Piece {
        pf::DisplayObject* object;
        double x, y;
        bool rightSide;
        bool life;
        bool button;
    };
    std::vector<Piece> pieces_;
};

}  // namespace tractor
