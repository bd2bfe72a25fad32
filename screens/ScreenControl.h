#pragma once

#include <array>

#include "code/hosts/TouchOverlay.h"
#include "code/state/Controls.h"
#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"
#include "platform/events/Event.h"

namespace pf {
class Application;
class Stage;
}  // namespace pf

namespace tractor {

/// The race's touch overlay: four pedal clips (frame 1 released, frame 2 pressed) that
/// feed the game's controls (ControlsHost) as the arrow keys do. Each pedal remembers the id of
/// the touch holding it (0: free), so only the end of that very touch releases it.
class ScreenControl : public pf::Clip, public TouchOverlay {
public:
    explicit ScreenControl(pf::Application& app);

    /// Frees the pedals, listens for touches on the stage and moves the pedals out to the
    /// edges of the visible area.
    void init();
    void TouchStart(pf::TouchEvent& touch);
    void TouchEnd(pf::TouchEvent& touch);
    /// Stops listening on the stage; the race teardown calls it before clearing the root.
    void removeEvents() override;
    /// The pedals out to the edges of the visible area for these metrics, from where the
    /// catalogue placed them; init() does it first, a resize again.
    void layOut(const StageMetrics& metrics) override;

    double touchIDA = 0;  ///< accPedal: isUp
    double touchIDF = 0;  ///< backPedal: isDown
    double touchIDU = 0;  ///< upPedal: isRight
    double touchIDD = 0;  ///< downPedal: isLeft

    /// The controls the pedals feed: the game's once init() has found it, else its own.
    Controls& controls() const { return *controls_; }

private:
    pf::Stage& stage_;
    bool setUp_ = false;
    Controls unhosted_;
    Controls* controls_ = &unhosted_;
    /// Where the catalogue placed each pedal, in the order of the pedal table.
    std::array<pf::Point, 4> base_{};
};

}  // namespace tractor
